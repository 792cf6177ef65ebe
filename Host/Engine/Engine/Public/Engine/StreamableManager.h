#pragma once

// Asynchronous loads of content by path. A request loads nothing at once: on a later host tick, on the game
// thread, every path is loaded through the host asset registry (a path it does not know loads as null), and
// then the completion runs, also when some or all paths failed. Requests complete in the order made; the
// priority is kept on the handle but does not reorder them.

#include "CoreMinimal.h"
#include "UObject/SoftObjectPath.h"
#include "Templates/Function.h"
#include "UObject/Object.h"
#include "Templates/SharedPointer.h"

DECLARE_DELEGATE(FStreamableDelegate);

using TAsyncLoadPriority = int32;

class ENGINE_API FStreamableHandle : public TSharedFromThis<FStreamableHandle>
{
public:
    bool HasLoadCompleted() const
    {
        return bLoadCompleted;
    }
    bool IsLoadingInProgress() const
    {
        return !bLoadCompleted && !bCanceled;
    }
    bool WasCanceled() const
    {
        return bCanceled;
    }
    // Before completion: nothing is loaded for this request and its completion never runs. False afterwards.
    bool CancelHandle();

    // The first requested asset, null until completion or when it failed.
    UObject* GetLoadedAsset() const;
    // One entry per requested path that loaded, in request order.
    void GetLoadedAssets(TArray<UObject*>& LoadedAssets) const;
    const TArray<FSoftObjectPath>& GetRequestedAssets() const
    {
        return RequestedAssets;
    }
    TAsyncLoadPriority GetPriority() const
    {
        return Priority;
    }

private:
    friend class FStreamableManager;

    void Complete();

    TArray<FSoftObjectPath> RequestedAssets;
    TArray<TWeakObjectPtr<UObject>> LoadedAssetsByRequest;
    FStreamableDelegate CompleteDelegate;
    TAsyncLoadPriority Priority = 0;
    bool bLoadCompleted = false;
    bool bCanceled = false;
};

class ENGINE_API FStreamableManager
{
public:
    static constexpr TAsyncLoadPriority DefaultAsyncLoadPriority = 0;
    static constexpr TAsyncLoadPriority AsyncLoadHighPriority = 100;

    TSharedPtr<FStreamableHandle> RequestAsyncLoad(TArray<FSoftObjectPath> TargetsToStream,
                                                   FStreamableDelegate DelegateToCall = FStreamableDelegate(),
                                                   TAsyncLoadPriority Priority = DefaultAsyncLoadPriority);
    TSharedPtr<FStreamableHandle> RequestAsyncLoad(const FSoftObjectPath& TargetToStream,
                                                   FStreamableDelegate DelegateToCall = FStreamableDelegate(),
                                                   TAsyncLoadPriority Priority = DefaultAsyncLoadPriority);
    TSharedPtr<FStreamableHandle> RequestAsyncLoad(TArray<FSoftObjectPath> TargetsToStream,
                                                   TFunction<void()>&& Callback,
                                                   TAsyncLoadPriority Priority = DefaultAsyncLoadPriority);
    TSharedPtr<FStreamableHandle> RequestAsyncLoad(const FSoftObjectPath& TargetToStream, TFunction<void()>&& Callback,
                                                   TAsyncLoadPriority Priority = DefaultAsyncLoadPriority);

    // Loads at once through the host asset registry; null for an unknown path.
    UObject* LoadSynchronous(const FSoftObjectPath& Target);
    template <class T>
    T* LoadSynchronous(const FSoftObjectPath& Target)
    {
        return Cast<T>(LoadSynchronous(Target));
    }

    // True when the path's object is in memory.
    bool IsAsyncLoadComplete(const FSoftObjectPath& Target) const;
};
