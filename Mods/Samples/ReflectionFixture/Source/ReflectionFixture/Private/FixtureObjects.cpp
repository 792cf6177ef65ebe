/*
 * Implements the fixture objects with results simple enough to tell which function ran and with
 * which arguments. Calls leave their traces in running totals, which nothing here resets.
 */
#include "FixtureObjects.h"

int32 UFixtureCounted::Constructions = 0;

int32 UFixtureBase::Add(int32 A, int32 B) const
{
    // With the default Width of 3, Add(1, 2) gives 6.
    return A + B + Width;
}

FString UFixtureBase::Join(const FString& Left, const FString& Right)
{
    return Left + TEXT("+") + Right;
}

FString UFixtureBase::Describe_Implementation(int32 Level)
{
    return FString::Printf(TEXT("base %d"), Level);
}

void UFixtureBase::ReceiveValue(int32 Value, const FString& Text)
{
    ReceivedValue += Value;
    ReceivedText += Text;
}

void UFixtureBase::ReceiveRatio(float Ratio)
{
    // The cast drops the fraction towards zero: 2.9 adds 2 and -2.9 adds -2.
    ReceivedValue += int32(Ratio);
}

int32 UFixtureBase::Double(int32 Input)
{
    return Input * 2;
}

void UFixtureBase::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
    Collector.AddReferencedObjects(static_cast<UFixtureBase*>(InThis)->HiddenReferences, InThis);
    Super::AddReferencedObjects(InThis, Collector);
}

UFixtureChild::UFixtureChild(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    Title = TEXT("Child");
    // Default subobjects can be created only during construction. Part is of the base class, which
    // makes no part of its own, so this does not recurse.
    Part = CreateDefaultSubobject<UFixtureBase>(TEXT("Part"));
}

void UFixtureChild::OnPing_Implementation(int32 Count)
{
    Pings += Count;
}

FString UFixtureChild::Describe_Implementation(int32 Level)
{
    return FString::Printf(TEXT("child %d"), Level);
}

UFixtureCounted::UFixtureCounted()
{
    ++Constructions;
}
