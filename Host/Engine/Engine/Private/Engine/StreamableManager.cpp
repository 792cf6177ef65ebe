/*
 * Loads assets on request and reports back through a shared handle. An asynchronous request only
 * defers the work: it queues a task for the game thread, where Complete loads the paths one after
 * another and then runs the callback. The other RequestAsyncLoad overloads convert their arguments
 * and end in the one taking an array and a delegate. LoadSynchronous skips the handle and loads at
 * once.
 */
#include "Engine/StreamableManager.h"

#include "Async/Async.h"
#include "Engine/HostAssetRegistry.h"

DEFINE_LOG_CATEGORY_STATIC(LogStreaming, Log, All);

// The queued task is not withdrawn; it still runs, but Complete returns at once when it sees
// bCanceled. False means there was nothing left to cancel.
bool FStreamableHandle::CancelHandle()
{
    if (bLoadCompleted || bCanceled)
    {
        return false;
    }
    bCanceled = true;
    CompleteDelegate.Unbind();
    return true;
}

UObject* FStreamableHandle::GetLoadedAsset() const
{
    // Looks at the first requested path only, so the result is null if that one failed, even when
    // later ones loaded.
    return LoadedAssetsByRequest.Num() > 0 ? LoadedAssetsByRequest[0].Get() : nullptr;
}

// Leaves out assets that failed or have since been collected. Three requests with the second
// failed give two entries, so positions need not match the request.
void FStreamableHandle::GetLoadedAssets(TArray<UObject*>& LoadedAssets) const
{
    LoadedAssets.Reset();
    for (const TWeakObjectPtr<UObject>& Asset : LoadedAssetsByRequest)
    {
        if (UObject* Loaded = Asset.Get())
        {
            LoadedAssets.Add(Loaded);
        }
    }
}

void FStreamableHandle::Complete()
{
    if (bCanceled)
    {
        return;
    }
    FHostAssetRegistry& Registry = FHostAssetRegistry::Get();
    for (const FSoftObjectPath& Path : RequestedAssets)
    {
        UObject* Loaded = Path.IsNull() ? nullptr : Registry.LoadAsset(Path);
        if (Loaded == nullptr && !Path.IsNull())
        {
            UE_LOG(LogStreaming, Warning, TEXT("Failed to load %s"), *Path.ToString());
        }
        // A failed or null path still adds a null, which keeps this array index for index in line
        // with RequestedAssets.
        LoadedAssetsByRequest.Add(Loaded);
    }
    // Set before the callback runs, so inside it the handle already counts as complete and
    // CancelHandle returns false.
    bLoadCompleted = true;
    // The handle stays alive through the call even if the callback drops the last outside reference.
    FStreamableDelegate Delegate = MoveTemp(CompleteDelegate);
    Delegate.ExecuteIfBound();
}

TSharedPtr<FStreamableHandle> FStreamableManager::RequestAsyncLoad(TArray<FSoftObjectPath> TargetsToStream,
                                                                   FStreamableDelegate DelegateToCall,
                                                                   TAsyncLoadPriority Priority)
{
    TSharedPtr<FStreamableHandle> Handle = MakeShared<FStreamableHandle>();
    Handle->RequestedAssets = MoveTemp(TargetsToStream);
    Handle->CompleteDelegate = MoveTemp(DelegateToCall);
    Handle->Priority = Priority;
    // The task holds its own reference, so the load goes ahead even if the caller drops the
    // returned handle. It is queued last, once the handle is filled in.
    AsyncTask(ENamedThreads::GameThread, [Handle]() { Handle->Complete(); });
    return Handle;
}

TSharedPtr<FStreamableHandle> FStreamableManager::RequestAsyncLoad(const FSoftObjectPath& TargetToStream,
                                                                   FStreamableDelegate DelegateToCall,
                                                                   TAsyncLoadPriority Priority)
{
    return RequestAsyncLoad(TArray<FSoftObjectPath>{TargetToStream}, MoveTemp(DelegateToCall), Priority);
}

TSharedPtr<FStreamableHandle> FStreamableManager::RequestAsyncLoad(TArray<FSoftObjectPath> TargetsToStream,
                                                                   TFunction<void()>&& Callback,
                                                                   TAsyncLoadPriority Priority)
{
    return RequestAsyncLoad(MoveTemp(TargetsToStream), FStreamableDelegate::CreateLambda(MoveTemp(Callback)),
                            Priority);
}

TSharedPtr<FStreamableHandle> FStreamableManager::RequestAsyncLoad(const FSoftObjectPath& TargetToStream,
                                                                   TFunction<void()>&& Callback,
                                                                   TAsyncLoadPriority Priority)
{
    return RequestAsyncLoad(TArray<FSoftObjectPath>{TargetToStream}, MoveTemp(Callback), Priority);
}

UObject* FStreamableManager::LoadSynchronous(const FSoftObjectPath& Target)
{
    return Target.IsNull() ? nullptr : FHostAssetRegistry::Get().LoadAsset(Target);
}

// Asks whether the object is in memory now, whoever loaded it; no particular request is consulted.
bool FStreamableManager::IsAsyncLoadComplete(const FSoftObjectPath& Target) const
{
    return Target.ResolveObject() != nullptr;
}
