/*
 * Checks FConstructMessageArchive one object reference at a time, both the exact bits it writes
 * and the object it reads back. The fixture builds a chain of three holograms, Root over ChildA
 * over ChildB, which serves as the group being built. Write encodes a reference for a test to take
 * apart with a plain bit reader, so a change in field order or type shows at once. Read decodes
 * either those bits or ones a test has laid down by hand. A reference that cannot be written is
 * expected to raise the error flag, come back null and add no bits.
 */
#include "ArcwrightGroupTest.h"
#include "Components/SceneComponent.h"
#include "ConstructMessageArchive.h"
#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "Hologram/KSHologram.h"
#include "Player/KSCharacterPlayer.h"
#include "UObject/CoreNet.h"
#include "UObject/ObjectHandle.h"

// The construction message's object references. Saving writes through the client's package map; reading the
// hand-written encoding goes through the server's.
class Arcwright_ConstructMessageArchive : public FArcwrightClientServerTest
{
protected:
    void SetUp() override
    {
        FArcwrightClientServerTest::SetUp();
        Root = World()->SpawnActor<AKSHologram>();
        Child = SpawnNamedChild(Root, TEXT("ChildA"));
        GrandChild = SpawnNamedChild(Child, TEXT("ChildB"));
    }

    // Links the child in both directions the archive follows: the owner is walked upwards when
    // writing, the child map is searched downwards when reading. Actor name and map key come from
    // the same string, so the names in the expected chains are also the keys of the reading cases.
    AKSHologram* SpawnNamedChild(AKSHologram* Parent, const TCHAR* Name)
    {
        FActorSpawnParameters Parameters;
        Parameters.Name = FName(Name);
        Parameters.Owner = Parent;
        AKSHologram* const NewChild = Parent->GetWorld()->SpawnActor<AKSHologram>(Parameters);
        Parent->Children.Add(NewChild);
        Parent->ChildHologramMap.Add(FName(Name), NewChild);
        return NewChild;
    }

    // One reference written by the archive over a client net writer.
    FNetBitWriter Write(UObject* Object, bool& bOutFailed, UObject*& OutAfter)
    {
        FNetBitWriter Writer(ToServer->PackageMap, 1024);
        FConstructMessageArchive Archive(Writer, Root);
        Archive << Object;
        bOutFailed = Archive.IsError();
        // Object is this method's own copy of the pointer, and the archive may null it, so the
        // value left afterwards has to be handed out separately.
        OutAfter = Object;
        return Writer;
    }

    // One reference read by the archive from bits, over a server net reader, with Root (or none) as root.
    UObject* Read(const FBitWriter& Bits, bool& bOutFailed, AKSHologram* ReadRoot)
    {
        // The length is given in bits, not bytes; otherwise the padding of the last byte would
        // count as unread data and AtEnd would fail.
        FNetBitReader Reader(ToClient->PackageMap, Bits.GetData(), Bits.GetNumBits());
        FConstructMessageArchive Archive(Reader, ReadRoot);
        // Starts non-null, so that an expected null can only come from the archive clearing it.
        UObject* Object = Root;
        Archive << Object;
        bOutFailed = Archive.IsError();
        // A failed read may stop part way, so using up all the bits is demanded only of a
        // successful one.
        EXPECT_TRUE(bOutFailed || Reader.AtEnd());
        return Object;
    }

    AKSHologram* Root = nullptr;
    AKSHologram* Child = nullptr;
    AKSHologram* GrandChild = nullptr;
};

// An actor inside a hologram, owned along the group up to the root: flag 1, the owner chain's names below the
// root (the actor's first) and its path within its hologram.
TEST_F(Arcwright_ConstructMessageArchive, AnActorOfTheGroupIsWrittenAsItsOwnerChainAndPath)
{
    // The outer puts the part inside the hologram and gives the path; the owner, set separately
    // below, gives the chain of names.
    AActor* const Part = NewObject<AActor>(GrandChild, TEXT("Part"));
    Part->SetOwner(GrandChild);
    // Starts as the opposite of the expected result, so the check cannot pass on a value that was
    // never set.
    bool bFailed = true;
    UObject* After = nullptr;
    const FNetBitWriter Bits = Write(Part, bFailed, After);
    EXPECT_FALSE(bFailed);
    EXPECT_EQ(After, Part);

    FBitReader Reader(Bits.GetData(), Bits.GetNumBits());
    int32 Flag = 0;
    TArray<FString> Names;
    FString Path;
    Reader << Flag << Names << Path;
    EXPECT_FALSE(Reader.IsError());
    EXPECT_TRUE(Reader.AtEnd());
    EXPECT_EQ(Flag, 1);
    EXPECT_EQ(Names, TArray<FString>({TEXT("Part"), TEXT("ChildB"), TEXT("ChildA")}));
    EXPECT_EQ(Path, TEXT("Part"));
}

// Anything else is flag 0 and the package map's own reference: a net id and a path.
TEST_F(Arcwright_ConstructMessageArchive, EveryOtherReferenceIsThePackageMapsOwn)
{
    struct FCase
    {
        const TCHAR* Label;
        UObject* Object;
        FString Path;
        UObject* OnServer;
    };
    const FCase Cases[] = {
        {TEXT("null"), nullptr, FString(), nullptr},
        {TEXT("a class"), FoundationRecipe(), FoundationRecipe()->GetPathName(), FoundationRecipe()},
        {TEXT("a paired actor outside holograms"), Client.Character, FString(), ServerSide.Character},
        {TEXT("a component of a hologram"), Root->GetRootComponent(), FString(), nullptr},
    };
    for (const FCase& Case : Cases)
    {
        const FString Label = Case.Label;
        bool bFailed = true;
        UObject* After = nullptr;
        const FNetBitWriter Bits = Write(Case.Object, bFailed, After);
        EXPECT_FALSE(bFailed) << Label.ToUtf8();

        FBitReader Reader(Bits.GetData(), Bits.GetNumBits());
        int32 Flag = -1;
        uint32 NetGUID = 0;
        FString Path;
        Reader << Flag << NetGUID << Path;
        EXPECT_TRUE(Reader.AtEnd()) << Label.ToUtf8();
        EXPECT_EQ(Flag, 0) << Label.ToUtf8();
        EXPECT_EQ(Path, Case.Path) << Label.ToUtf8();
        // Only the paired character has a net id. The class writes id 0 and is found by its path;
        // null and the component write id 0 with an empty path, so the server reads null for both.
        EXPECT_EQ(NetGUID != 0, Case.OnServer == static_cast<UObject*>(ServerSide.Character)) << Label.ToUtf8();

        EXPECT_EQ(Read(Bits, bFailed, ServerSide.Hologram), Case.OnServer) << Label.ToUtf8();
        // A null read under flag 0 is a valid result, not an error, unlike a child reference that
        // is not found.
        EXPECT_FALSE(bFailed) << Label.ToUtf8();
    }
}

// Lying inside a hologram of the group is not enough: the owners must lead to Root. Here the chain
// ends at once, at a hologram without an owner, or at the player.
TEST_F(Arcwright_ConstructMessageArchive, AnActorWhoseOwnersEndElsewhereFailsTheArchive)
{
    AKSHologram* const Other = World()->SpawnActor<AKSHologram>();
    struct FCase
    {
        const TCHAR* Label;
        AActor* Owner;
    };
    const FCase Cases[] = {
        {TEXT("no owner"), nullptr},
        {TEXT("another hologram"), Other},
        {TEXT("the player"), Client.Character},
    };
    for (const FCase& Case : Cases)
    {
        AActor* const Part = NewObject<AActor>(Child);
        Part->SetOwner(Case.Owner);
        bool bFailed = false;
        UObject* After = Part;
        const FNetBitWriter Bits = Write(Part, bFailed, After);
        EXPECT_TRUE(bFailed) << FString(Case.Label).ToUtf8();
        EXPECT_EQ(After, nullptr) << FString(Case.Label).ToUtf8();
        // No bits at all means the owner chain is judged before even the flag is written, so no
        // half reference enters the stream.
        EXPECT_EQ(Bits.GetNumBits(), 0) << FString(Case.Label).ToUtf8();
    }
}

// Owners that go round in a circle never reach the root; the writer stops instead of following them forever.
TEST_F(Arcwright_ConstructMessageArchive, AnOwnerLoopFailsTheArchive)
{
    AActor* const First = NewObject<AActor>(Child);
    AActor* const Second = NewObject<AActor>(Child);
    First->SetOwner(Second);
    Second->SetOwner(First);
    bool bFailed = false;
    UObject* After = First;
    const FNetBitWriter Bits = Write(First, bFailed, After);
    EXPECT_TRUE(bFailed);
    EXPECT_EQ(After, nullptr);
    EXPECT_EQ(Bits.GetNumBits(), 0);
}

// Names are used from last to first, starting at the root. For {ChildB, ChildA}, Root's map gives
// ChildA and ChildA's map gives ChildB; in the opposite order Root has no ChildB and the read
// fails. With no names the search stays at Root. The path is then looked up inside the hologram
// found, where "None" in either case, or an empty path, means the hologram itself.
TEST_F(Arcwright_ConstructMessageArchive, AChildReferenceIsFoundThroughTheChildMapsAndThePath)
{
    UObject* const Gadget = NewObject<UObject>(Child, TEXT("Gadget"));
    struct FCase
    {
        const TCHAR* Label;
        int32 Flag;
        TArray<FString> Names;
        FString Path;
        bool bRoot;
        UObject* Expected;
    };
    const FCase Cases[] = {
        {TEXT("a child"), 1, {TEXT("ChildA")}, TEXT("None"), true, Child},
        {TEXT("a child, path in capitals"), 1, {TEXT("ChildA")}, TEXT("NONE"), true, Child},
        {TEXT("a child, empty path"), 1, {TEXT("ChildA")}, FString(), true, Child},
        {TEXT("a grandchild, nearest name first"), 1, {TEXT("ChildB"), TEXT("ChildA")}, TEXT("None"), true, GrandChild},
        {TEXT("an object within a child"), 1, {TEXT("ChildA")}, TEXT("Gadget"), true, Gadget},
        {TEXT("the root itself"), 1, {}, TEXT("None"), true, Root},
        {TEXT("an unknown child"), 1, {TEXT("Missing")}, TEXT("None"), true, nullptr},
        {TEXT("names in the wrong order"), 1, {TEXT("ChildA"), TEXT("ChildB")}, TEXT("None"), true, nullptr},
        {TEXT("an unknown path"), 1, {TEXT("ChildA")}, TEXT("Nothing"), true, nullptr},
        {TEXT("no root"), 1, {TEXT("ChildA")}, TEXT("None"), false, nullptr},
        {TEXT("a flag this archive never writes"), 7, {TEXT("ChildA")}, TEXT("None"), true, nullptr},
    };
    for (const FCase& Case : Cases)
    {
        FBitWriter Bits(0, true);
        // The stream operators take non-const references, so the const case is copied into locals
        // first.
        int32 Flag = Case.Flag;
        TArray<FString> Names = Case.Names;
        FString Path = Case.Path;
        Bits << Flag << Names << Path;
        bool bFailed = false;
        EXPECT_EQ(Read(Bits, bFailed, Case.bRoot ? Root : nullptr), Case.Expected) << FString(Case.Label).ToUtf8();
        EXPECT_EQ(bFailed, Case.Expected == nullptr) << FString(Case.Label).ToUtf8();
    }
}

// An object handle must be encoded like a raw pointer. One archive writes a good handle and then a
// stray one without an owner, so the failure meets a stream that already holds data.
TEST_F(Arcwright_ConstructMessageArchive, AHandleGoesThroughTheSameRule)
{
    AActor* const Part = NewObject<AActor>(Child, TEXT("Part"));
    Part->SetOwner(Child);
    FNetBitWriter Writer(ToServer->PackageMap, 1024);
    FConstructMessageArchive Saving(Writer, Root);
    FObjectPtr Handle(Part);
    Saving << Handle;
    EXPECT_EQ(Handle.Get(), Part);
    FObjectPtr Stray(NewObject<AActor>(Child));
    Saving << Stray;
    EXPECT_EQ(Stray.Get(), nullptr);
    EXPECT_TRUE(Saving.IsError());

    FBitReader Reader(Writer.GetData(), Writer.GetNumBits());
    int32 Flag = 0;
    TArray<FString> Names;
    FString Path;
    Reader << Flag << Names << Path;
    EXPECT_EQ(Flag, 1);
    EXPECT_EQ(Names, TArray<FString>({TEXT("Part"), TEXT("ChildA")}));
    // The end is reached after one reference, so the failed second one added nothing behind it.
    EXPECT_TRUE(Reader.AtEnd());
}
