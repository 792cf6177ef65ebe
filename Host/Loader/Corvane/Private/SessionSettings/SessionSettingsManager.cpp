/*
 * Holds option values by string id and tells subscribers when one changes. Each manager copies the
 * shared initial values when it initialises, so changing those later affects only managers that
 * initialise afterwards. Both typed setters go through SetOptionValue, which stores the value
 * before it calls the subscribers.
 */
#include "SessionSettings/SessionSettingsManager.h"

#include "Async/Async.h"
#include "LoaderLog.h"
#include "UObject/WeakObjectPtr.h"

namespace
{
    TMap<FString, FVariant>& InitialOptionValues()
    {
        static TMap<FString, FVariant> Values;
        return Values;
    }
}

void USessionSettingsManager::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    Options = InitialOptionValues();
}

// A missing id quietly reads as zero or false. A value of another type does too, with a warning;
// nothing is converted, so an integer 1 read as a float gives 0.
template <class T>
static T ReadOption(const TMap<FString, FVariant>& Options, const FString& StrId, EVariantTypes Wanted)
{
    const FVariant* Value = Options.Find(StrId);
    if (!Value)
    {
        return T();
    }
    if (Value->GetType() != Wanted)
    {
        UE_LOG(LogSessionSettings, Warning, TEXT("Session setting '%s' holds a %s value, read as %s: %s"), *StrId,
               LexToString(Value->GetType()), LexToString(Wanted),
               Wanted == EVariantTypes::Bool ? TEXT("false") : TEXT("0"));
        return T();
    }
    return Value->GetValue<T>();
}

float USessionSettingsManager::GetFloatOptionValue(const FString& StrId) const
{
    return ReadOption<float>(Options, StrId, EVariantTypes::Float);
}

bool USessionSettingsManager::GetBoolOptionValue(const FString& StrId) const
{
    return ReadOption<bool>(Options, StrId, EVariantTypes::Bool);
}

// The delegate is not called with the current value, and one added twice is called twice per
// change.
void USessionSettingsManager::SubscribeToOptionUpdate(const FString& StrId, const FOnOptionUpdated& Delegate)
{
    Subscribers.FindOrAdd(StrId).Add(Delegate);
}

void USessionSettingsManager::SetFloatOptionValue(const FString& StrId, float Value)
{
    SetOptionValue(StrId, FVariant(Value));
}

void USessionSettingsManager::SetBoolOptionValue(const FString& StrId, bool Value)
{
    SetOptionValue(StrId, FVariant(Value));
}

void USessionSettingsManager::SetInitialOptionValue(const FString& StrId, const FVariant& Value)
{
    InitialOptionValues().Add(StrId, Value);
}

void USessionSettingsManager::ResetInitialOptionValuesForTests()
{
    InitialOptionValues().Empty();
}

void USessionSettingsManager::SetOptionValue(const FString& StrId, const FVariant& Value)
{
    // Subscribers rely on being called on the game thread; a change from elsewhere waits for its next tick.
    if (!IsInGameThread())
    {
        // The manager may be gone when the task runs, hence the weak pointer. Until then the
        // getters still return the old value.
        AsyncTask(ENamedThreads::GameThread,
                  [WeakThis = TWeakObjectPtr<USessionSettingsManager>(this), StrId, Value]() {
                      if (USessionSettingsManager* Manager = WeakThis.Get())
                      {
                          Manager->SetOptionValue(StrId, Value);
                      }
                  });
        return;
    }

    const FVariant* Current = Options.Find(StrId);
    if (Current && *Current == Value)
    {
        return;
    }
    // Stored before the calls, so a subscriber reads the new value, and one that sets the same
    // value again stops at the comparison above instead of recursing.
    Options.Add(StrId, Value);

    // A subscriber may subscribe again while it is called; it hears from the next change on.
    const TArray<FOnOptionUpdated>* Found = Subscribers.Find(StrId);
    if (!Found)
    {
        return;
    }
    // A new subscription can reallocate the array or the map, so the loop walks a copy.
    const TArray<FOnOptionUpdated> ToCall = *Found;
    for (const FOnOptionUpdated& Subscriber : ToCall)
    {
        Subscriber.ExecuteIfBound(StrId, Value);
    }
    // Found may dangle by now, so the array is looked up again. Unbound delegates stay listed
    // until a change like this one.
    if (TArray<FOnOptionUpdated>* Remaining = Subscribers.Find(StrId))
    {
        Remaining->RemoveAll([](const FOnOptionUpdated& Subscriber) { return !Subscriber.IsBound(); });
    }
}
