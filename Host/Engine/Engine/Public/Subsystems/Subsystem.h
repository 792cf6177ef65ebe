#pragma once

// Subsystems are objects that live as long as their owner (the engine, a game instance, a world, a local
// player) and are found by class through it.
//
// Which subsystems an owner has: one object of every class that derives from the owner's subsystem base, is
// not abstract and whose default object's ShouldCreateSubsystem agrees. The classes are those registered with
// the object system when the owner starts; classes of a library loaded later (a loader or mod library) join
// every living owner as soon as the module manager has registered that library's types, so a subsystem class
// of a library loaded after the game instance started is still created, and initialised then.

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/SubclassOf.h"
#include "Subsystem.generated.h"

class FSubsystemCollectionBase;

UCLASS(Abstract)
class ENGINE_API USubsystem : public UObject
{
    GENERATED_BODY()

public:
    virtual bool ShouldCreateSubsystem(UObject* Outer) const;
    virtual void Initialize(FSubsystemCollectionBase& Collection);
    virtual void Deinitialize();
};

// Owns the subsystems of one owner. The subsystems are kept in the root set while they live, so the owner
// needs no reference of its own; the owner ends them with Deinitialize before it goes (never the destructor,
// which may run after the garbage collector has already destroyed them).
class ENGINE_API FSubsystemCollectionBase
{
public:
    explicit FSubsystemCollectionBase(UClass* InBaseClass);
    FSubsystemCollectionBase(const FSubsystemCollectionBase&) = delete;
    FSubsystemCollectionBase& operator=(const FSubsystemCollectionBase&) = delete;

    // Creates (and initialises) another subsystem first, so a subsystem may rely on it in its Initialize.
    USubsystem* InitializeDependency(TSubclassOf<USubsystem> SubsystemClass);

    template <class TSubsystemClass>
    TSubsystemClass* InitializeDependency()
    {
        return Cast<TSubsystemClass>(InitializeDependency(TSubsystemClass::StaticClass()));
    }

    // Host API.
    void Initialize(UObject* InOuter);
    void Deinitialize();
    // Creates the subsystems of classes registered since the last call.
    void AddNewlyRegisteredClasses();
    USubsystem* GetSubsystemInternal(const UClass* SubsystemClass) const;
    const TArray<USubsystem*>& GetSubsystems() const
    {
        return Subsystems;
    }

private:
    USubsystem* AddSubsystem(UClass* SubsystemClass);

    UClass* BaseClass = nullptr;
    UObject* Outer = nullptr;
    TArray<USubsystem*> Subsystems;
    TArray<UClass*> ClassesInInitialize;
    bool bInitialized = false;
};

// The collection of one kind of owner, typed so GetSubsystem<T> needs no cast at the call.
template <class TBaseType>
class FObjectSubsystemCollection : public FSubsystemCollectionBase
{
public:
    FObjectSubsystemCollection() : FSubsystemCollectionBase(TBaseType::StaticClass())
    {
    }

    template <class TSubsystemClass>
    TSubsystemClass* GetSubsystem() const
    {
        return Cast<TSubsystemClass>(GetSubsystemInternal(TSubsystemClass::StaticClass()));
    }

    TBaseType* GetSubsystem(const TSubclassOf<TBaseType>& SubsystemClass) const
    {
        return Cast<TBaseType>(GetSubsystemInternal(SubsystemClass.Get()));
    }
};
