/*
 * Appends a line to one shared event list as test actors, components and world subsystems start,
 * tick and end, so that a test can compare the order of calls as text. The overrides hand on to
 * their base class and log through Record. The list lives as long as the process and nothing here
 * empties it, so a test has to reset it before the steps it measures.
 */
#include "EngineTestTypes.h"

#include "Engine/World.h"

TArray<FString>& GetEngineTestEvents()
{
    static TArray<FString> Events;
    return Events;
}

namespace
{
    void Record(const TCHAR* What, const UObject* Who)
    {
        GetEngineTestEvents().Add(FString::Printf(TEXT("%s %s"), What, *Who->GetName()));
    }
}

void UTimerTarget::OnTimer()
{
    ++Calls;
    // An unset TFunction tests false and must not be called. Calls has already gone up, so the
    // callback sees the current call counted.
    if (DuringCall)
    {
        DuringCall();
    }
}

UEventComponent::UEventComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UEventComponent::BeginPlay()
{
    Super::BeginPlay();
    Record(TEXT("BeginPlay"), this);
}

void UEventComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Logged before the base call, the reverse of BeginPlay, so this line precedes whatever the
    // base causes to be logged.
    Record(*FString::Printf(TEXT("EndPlay(%d)"), int32(EndPlayReason)), this);
    Super::EndPlay(EndPlayReason);
}

void UEventComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    Record(TEXT("Tick"), this);
}

AEventActor::AEventActor(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryActorTick.bCanEverTick = true;
    // Created first because Child attaches to it, and because component lookups return components
    // in the order they joined.
    Root = CreateDefaultSubobject<UEventComponent>(TEXT("Root"));
    SetRootComponent(Root);
    Child = CreateDefaultSubobject<UEventComponent>(TEXT("Child"));
    Child->SetupAttachment(Root);
}

void AEventActor::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    Record(TEXT("Tick"), this);
}

void AEventActor::BeginPlay()
{
    Super::BeginPlay();
    Record(TEXT("BeginPlay"), this);
}

void AEventActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    Record(*FString::Printf(TEXT("EndPlay(%d)"), int32(EndPlayReason)), this);
    Super::EndPlay(EndPlayReason);
}

void UEventWorldSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    Record(TEXT("Initialize"), this);
}

void UEventWorldSubsystem::Deinitialize()
{
    Record(TEXT("Deinitialize"), this);
    Super::Deinitialize();
}

void UEventWorldSubsystem::OnWorldBeginPlay(UWorld& InWorld)
{
    Super::OnWorldBeginPlay(InWorld);
    Record(TEXT("OnWorldBeginPlay"), this);
}

bool UServerOnlyWorldSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
    // Cast gives null for a null outer or one of another class, so the net mode is read only from
    // a world.
    const UWorld* World = Cast<UWorld>(Outer);
    return World != nullptr && World->GetNetMode() != NM_Client;
}
