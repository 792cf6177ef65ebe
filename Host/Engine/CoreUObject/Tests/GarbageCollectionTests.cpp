/*
 * Checks what the collector keeps, what it destroys and what becomes of the references involved.
 * The usual pattern is to root a holder, hang a target on it, watch the target through a weak
 * pointer that does not keep it alive, run CollectGarbage and then ask the weak pointer. One table
 * of ways to hold a target feeds both the keep-alive test and the clearing test, so a new row is
 * covered by both. A root outlasts the test that set it, which is why tests remove theirs at the
 * end.
 */
#include "FixtureObjects.h"
#include "UObject/GCObject.h"

#include "Logging/LogSink.h"

#include <gtest/gtest.h>

namespace
{
    // One way for a holder to reach a target: Hold stores the reference and StillHeld tells
    // whether it is still in place. How only labels a failure, since all cases run inside one
    // test.
    struct FHoldCase
    {
        const TCHAR* How;
        void (*Hold)(UFixtureBase* Holder, UObject* Target);
        bool (*StillHeld)(const UFixtureBase* Holder, const UObject* Target);
    };

    // The array row puts a null before the target, so the collector has to pass an empty element
    // to find it. The last row stands apart from the property rows: its list is reported by
    // AddReferencedObjects.
    const FHoldCase HoldCases[] = {
        {TEXT("object pointer"), [](UFixtureBase* H, UObject* T) { H->Held = T; },
         [](const UFixtureBase* H, const UObject* T) { return H->Held == T; }},
        {TEXT("array element"), [](UFixtureBase* H, UObject* T) { H->HeldList = {nullptr, T}; },
         [](const UFixtureBase* H, const UObject* T) { return H->HeldList.Num() == 2 && H->HeldList[1] == T; }},
        {TEXT("map value"), [](UFixtureBase* H, UObject* T) { H->HeldByName.Add(TEXT("Key"), T); },
         [](const UFixtureBase* H, const UObject* T) {
             // A removed entry and an entry whose value was nulled both count as no longer held.
             const TObjectPtr<UObject>* Found = H->HeldByName.Find(TEXT("Key"));
             return Found != nullptr && *Found == T;
         }},
        {TEXT("map key"), [](UFixtureBase* H, UObject* T) { H->HeldAsKey.Add(T, 1); },
         [](const UFixtureBase* H, const UObject* T) { return H->HeldAsKey.Contains(const_cast<UObject*>(T)); }},
        {TEXT("set element"), [](UFixtureBase* H, UObject* T) { H->HeldSet.Add(T); },
         [](const UFixtureBase* H, const UObject* T) { return H->HeldSet.Contains(const_cast<UObject*>(T)); }},
        {TEXT("nested struct"), [](UFixtureBase* H, UObject* T) { H->HeldInStruct.Object = T; },
         [](const UFixtureBase* H, const UObject* T) { return H->HeldInStruct.Object == T; }},
        {TEXT("AddReferencedObjects"), [](UFixtureBase* H, UObject* T) { H->HiddenReferences.Add(T); },
         [](const UFixtureBase* H, const UObject* T) { return H->HiddenReferences.Contains(T); }},
    };

    // An owner that is not a UObject and has no reflected properties, so it has to report its
    // reference to the collector itself.
    class FRootHolder final : public FGCObject
    {
    public:
        void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Object); }
        FString GetReferencerName() const override { return TEXT("FRootHolder"); }

        UObject* Object = nullptr;
    };
}

TEST(Host_GarbageCollection, AReachableHolderKeepsWhatItsReflectedReferencesReach)
{
    for (const FHoldCase& Case : HoldCases)
    {
        UFixtureBase* Holder = NewObject<UFixtureBase>();
        Holder->AddToRoot();
        UFixtureBase* Target = NewObject<UFixtureBase>();
        const TWeakObjectPtr<UFixtureBase> WeakTarget = Target;
        Case.Hold(Holder, Target);

        CollectGarbage();
        EXPECT_EQ(WeakTarget.Get(), Target) << FString(Case.How).ToUtf8();
        EXPECT_TRUE(Case.StillHeld(Holder, Target)) << FString(Case.How).ToUtf8();

        // Without its root the holder is unreachable, and the target, reached only through it, has
        // to go in the same collection.
        Holder->RemoveFromRoot();
        CollectGarbage();
        EXPECT_FALSE(WeakTarget.IsValid()) << FString(Case.How).ToUtf8();
    }
}

TEST(Host_GarbageCollection, AnObjectMarkedAsGarbageIsDestroyedAndReferencesToItAreCleared)
{
    for (const FHoldCase& Case : HoldCases)
    {
        UFixtureBase* Holder = NewObject<UFixtureBase>();
        Holder->AddToRoot();
        UFixtureBase* Target = NewObject<UFixtureBase>();
        const TWeakObjectPtr<UFixtureBase> WeakTarget = Target;
        Case.Hold(Holder, Target);

        // The mark shows in weak pointers at once, before any collection runs.
        Target->MarkAsGarbage();
        EXPECT_FALSE(WeakTarget.IsValid()) << FString(Case.How).ToUtf8();
        EXPECT_TRUE(WeakTarget.IsStale()) << FString(Case.How).ToUtf8();
        CollectGarbage();

        // Passing true would still return a marked object that exists, so null here shows that the
        // target was really destroyed although a rooted holder referred to it.
        EXPECT_EQ(WeakTarget.Get(true), nullptr) << FString(Case.How).ToUtf8();
        EXPECT_FALSE(Case.StillHeld(Holder, Target)) << FString(Case.How).ToUtf8();
        Holder->RemoveFromRoot();
    }
}

TEST(Host_GarbageCollection, UnreachableObjectsGoThroughBeginAndFinishDestroy)
{
    UFixtureChild* Owner = NewObject<UFixtureChild>();
    const TWeakObjectPtr<UFixtureChild> WeakOwner = Owner;
    const TWeakObjectPtr<UFixtureBase> WeakPart = Owner->Part.Get();
    UFixtureBase* Listener = NewObject<UFixtureBase>();
    // Rooting the listener keeps it readable after the collection, so Watched can be checked while
    // its target is gone.
    Listener->AddToRoot();
    Listener->Watched = Owner;

    CollectGarbage();

    EXPECT_FALSE(WeakOwner.IsValid());
    EXPECT_TRUE(WeakOwner.IsStale());
    EXPECT_FALSE(WeakPart.IsValid());
    EXPECT_FALSE(Listener->Watched.IsValid()) << "a weak property keeps nothing alive";
    Listener->RemoveFromRoot();
}

TEST(Host_GarbageCollection, AnObjectKeepsItsOuterAndTheOuterChainAlive)
{
    UFixtureBase* Outer = NewObject<UFixtureBase>();
    UFixtureBase* Inner = NewObject<UFixtureBase>(Outer);
    const TWeakObjectPtr<UFixtureBase> WeakOuter = Outer;
    // Only Inner is rooted. Outer survives because an object's link to its outer counts as a
    // reference.
    Inner->AddToRoot();

    CollectGarbage();
    EXPECT_TRUE(WeakOuter.IsValid());

    // Destroying the outer takes what is inside it along, root set or not.
    Inner->RemoveFromRoot();
    UFixtureBase* Rooted = NewObject<UFixtureBase>(Outer);
    Rooted->AddToRoot();
    const TWeakObjectPtr<UFixtureBase> WeakRooted = Rooted;
    // Outer is not rooted itself and so accepts the mark. Rooted is never marked; it goes because
    // its outer goes.
    Outer->MarkAsGarbage();
    CollectGarbage();
    EXPECT_FALSE(WeakOuter.IsValid());
    EXPECT_FALSE(WeakRooted.IsValid());
}

TEST(Host_GarbageCollection, RootsAreKeptAndCannotBeMarkedAsGarbage)
{
    FLogCapture Log;
    FRootHolder Holder;
    // This object is not rooted, so the report from Holder is all that keeps it alive.
    Holder.Object = NewObject<UFixtureBase>();
    const TWeakObjectPtr<UObject> ByHolder = Holder.Object;
    UFixtureBase* Rooted = NewObject<UFixtureBase>();
    Rooted->AddToRoot();

    Rooted->MarkAsGarbage();
    UFixtureBase::StaticClass()->GetDefaultObject()->MarkAsGarbage();
    UFixtureBase::StaticClass()->MarkAsGarbage();
    GetTransientPackage()->MarkAsGarbage();
    // One refusal is logged for each of the four: a rooted object, a class default object, a class
    // and the transient package.
    EXPECT_EQ(Log.CountContaining(TEXT("cannot be marked as garbage")), 4);

    CollectGarbage();
    EXPECT_TRUE(ByHolder.IsValid());
    EXPECT_TRUE(IsValid(Rooted));
    EXPECT_TRUE(UFixtureBase::StaticClass()->GetDefaultObject(false)->IsValidLowLevel());
    Rooted->RemoveFromRoot();
}

TEST(Host_GarbageCollection, ConditionalBeginDestroyRunsBeginDestroyOnceAndTheCollectorFinishes)
{
    UFixtureBase* Object = NewObject<UFixtureBase>();
    Object->AddToRoot();
    const TWeakObjectPtr<UFixtureBase> Weak = Object;

    // The first call starts the destruction and returns true; the second finds it already started
    // and returns false. The object can still be read for its flags, but weak pointers stop
    // reaching it from here on.
    EXPECT_TRUE(Object->ConditionalBeginDestroy());
    EXPECT_FALSE(Object->ConditionalBeginDestroy());
    EXPECT_TRUE(Object->HasAnyFlags(RF_BeginDestroyed));
    EXPECT_FALSE(Weak.IsValid());
    // The root is still set, yet it does not save an object whose destruction has begun.
    CollectGarbage();
    EXPECT_EQ(Weak.Get(true), nullptr);
}

TEST(Host_GarbageCollection, AWeakPointerNeverReachesALaterObjectInTheSameSlot)
{
    // Clears leftovers of earlier tests, so that the next collection frees few slots besides the
    // one being watched.
    CollectGarbage();
    UFixtureBase* First = NewObject<UFixtureBase>();
    const int32 Slot = First->GetUniqueID();
    const TWeakObjectPtr<UFixtureBase> Weak = First;
    First->MarkAsGarbage();
    CollectGarbage();

    UFixtureBase* Reused = nullptr;
    TArray<UFixtureBase*> Made;
    // The test does not assume which slot a new object gets, so it makes up to 64 until one lands
    // in the freed slot. Rooting each one keeps its slot occupied if a collection should run
    // meanwhile.
    for (int32 Attempt = 0; Attempt < 64 && Reused == nullptr; ++Attempt)
    {
        UFixtureBase* Object = NewObject<UFixtureBase>();
        Object->AddToRoot();
        Made.Add(Object);
        Reused = Object->GetUniqueID() == Slot ? Object : nullptr;
    }
    ASSERT_NE(Reused, nullptr) << "the freed slot is reused";
    EXPECT_EQ(Weak.Get(), nullptr);
    EXPECT_TRUE(Weak.IsStale());
    // The slot is the same but the serial numbers differ, and one side does reach an object, so
    // neither ground for equality applies.
    EXPECT_FALSE(Weak == TWeakObjectPtr<UFixtureBase>(Reused));
    for (UFixtureBase* Object : Made)
    {
        Object->RemoveFromRoot();
    }
}
