/*
 * Creates and tears down the subsystems derived from one base class on behalf of an outer object.
 * Initialize scans the known classes and AddSubsystem builds those that agree to exist, while a
 * subsystem's own Initialize may call InitializeDependency to bring another in ahead of it. The
 * Subsystems array therefore ends up in dependency order, which Deinitialize relies on.
 */
#include "Subsystems/Subsystem.h"

#include "UObject/UObjectIterator.h"

bool USubsystem::ShouldCreateSubsystem(UObject*) const
{
    return true;
}

void USubsystem::Initialize(FSubsystemCollectionBase&)
{
}

void USubsystem::Deinitialize()
{
}

FSubsystemCollectionBase::FSubsystemCollectionBase(UClass* InBaseClass)
    : BaseClass(InBaseClass)
{
}

USubsystem* FSubsystemCollectionBase::InitializeDependency(TSubclassOf<USubsystem> SubsystemClass)
{
    UClass* Class = SubsystemClass.Get();
    if (Class == nullptr || !Class->IsChildOf(BaseClass))
    {
        return nullptr;
    }
    if (USubsystem* Existing = GetSubsystemInternal(Class))
    {
        return Existing;
    }
    return AddSubsystem(Class);
}

void FSubsystemCollectionBase::Initialize(UObject* InOuter)
{
    if (bInitialized)
    {
        return;
    }
    Outer = InOuter;
    // Set before the scan, since AddNewlyRegisteredClasses returns at once without it.
    bInitialized = true;
    AddNewlyRegisteredClasses();
}

void FSubsystemCollectionBase::Deinitialize()
{
    if (!bInitialized)
    {
        return;
    }
    // Cleared first, so a class scan triggered by a subsystem's teardown adds nothing.
    bInitialized = false;
    // Last created first, so a subsystem outlives the dependencies it initialised.
    for (int32 Index = Subsystems.Num() - 1; Index >= 0; --Index)
    {
        USubsystem* Subsystem = Subsystems[Index];
        Subsystem->Deinitialize();
        Subsystem->RemoveFromRoot();
        Subsystem->MarkAsGarbage();
    }
    Subsystems.Reset();
    Outer = nullptr;
}

void FSubsystemCollectionBase::AddNewlyRegisteredClasses()
{
    if (!bInitialized)
    {
        return;
    }
    // Gathered before anything is created: NewObject and Initialize can add objects to the set the
    // iterator walks.
    TArray<UClass*> Candidates;
    for (TObjectIterator<UClass> It; It; ++It)
    {
        UClass* Class = *It;
        if (Class != BaseClass && Class->IsChildOf(BaseClass) && !Class->HasAnyClassFlags(CLASS_Abstract))
        {
            Candidates.Add(Class);
        }
    }
    for (UClass* Class : Candidates)
    {
        // Checked per class, as an earlier candidate may have created this one as its dependency.
        if (GetSubsystemInternal(Class) == nullptr)
        {
            AddSubsystem(Class);
        }
    }
}

USubsystem* FSubsystemCollectionBase::GetSubsystemInternal(const UClass* SubsystemClass) const
{
    if (SubsystemClass == nullptr)
    {
        return nullptr;
    }
    for (USubsystem* Subsystem : Subsystems)
    {
        if (Subsystem->IsA(SubsystemClass))
        {
            return Subsystem;
        }
    }
    return nullptr;
}

USubsystem* FSubsystemCollectionBase::AddSubsystem(UClass* SubsystemClass)
{
    // A subsystem that asks for itself as a dependency while initialising gets nothing.
    if (ClassesInInitialize.Contains(SubsystemClass))
    {
        return nullptr;
    }
    // The class default object decides, so a refusal costs no instance.
    const USubsystem* Default = CastChecked<USubsystem>(SubsystemClass->GetDefaultObject());
    if (!Default->ShouldCreateSubsystem(Outer))
    {
        return nullptr;
    }
    USubsystem* Subsystem = NewObject<USubsystem>(Outer, SubsystemClass);
    Subsystem->AddToRoot();
    ClassesInInitialize.Add(SubsystemClass);
    Subsystem->Initialize(*this);
    ClassesInInitialize.Remove(SubsystemClass);
    // Added only after Initialize returns, which puts the dependencies it created earlier in the
    // array.
    Subsystems.Add(Subsystem);
    return Subsystem;
}
