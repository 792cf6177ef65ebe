/*
 * Exercises the life of an object from class registration to garbage: how it is named, found,
 * refused, given subobjects and skipped by the iterator. Expected results are mostly read back
 * through a second route, such as a path lookup compared with StaticClass(), so both routes have
 * to agree. Objects live in tables shared by the whole process, so the tests that give objects
 * fixed names put them in a package of their own. Where the reason for a refusal matters,
 * FLogCapture collects the messages and the test counts them by text.
 */
#include "FixtureObjects.h"
#include "FixtureTypes.h"
#include "Modules/ModuleManager.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UObjectIterator.h"

#include "Logging/LogSink.h"

#include <gtest/gtest.h>

TEST(Host_Object, LoadingTheModuleRegistersItsTypesUnderItsScriptPackageAndMakesDefaultObjects)
{
    ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("ReflectionFixture")), nullptr);

    UClass* Class = FindObject<UClass>(nullptr, TEXT("/Script/ReflectionFixture.FixtureBase"));
    UScriptStruct* Struct = FindObject<UScriptStruct>(nullptr, TEXT("/Script/ReflectionFixture.FixtureRecord"));
    UEnum* Enum = FindObject<UEnum>(nullptr, TEXT("/Script/ReflectionFixture.EFixtureMode"));
    EXPECT_EQ(Class, UFixtureBase::StaticClass());
    EXPECT_EQ(Struct, FFixtureRecord::StaticStruct());
    EXPECT_EQ(Enum, StaticEnum<EFixtureMode>());
    EXPECT_EQ(Class->GetOuter(), FindPackage(nullptr, TEXT("/Script/ReflectionFixture")));
    EXPECT_EQ(Class->GetPathName(), TEXT("/Script/ReflectionFixture.FixtureBase"));
    // Passing false asks for the default object without creating it, so a non-null result shows
    // that one already existed before this call.
    EXPECT_NE(UFixtureCounted::StaticClass()->GetDefaultObject(false), nullptr);
    EXPECT_EQ(FindObject<UClass>(nullptr, TEXT("/Script/CoreUObject.Object")), UObject::StaticClass());
}

TEST(Host_Object, ClassNamesDropThePrefixTheirDefaultObjectsLiveInTheScriptPackage)
{
    UClass* Class = UFixtureChild::StaticClass();
    EXPECT_EQ(Class->GetName(), TEXT("FixtureChild"));
    EXPECT_EQ(FString(Class->GetPrefixCPP()), TEXT("U"));
    UObject* Default = Class->GetDefaultObject();
    // The default object sits beside its class in the script package, not inside it, and its name
    // is Default__ followed by the class name without the prefix.
    EXPECT_EQ(Default->GetPathName(), TEXT("/Script/ReflectionFixture.Default__FixtureChild"));
    EXPECT_TRUE(Default->HasAllFlags(RF_ClassDefaultObject | RF_ArchetypeObject));
}

TEST(Host_Object, TheDefaultObjectIsMadeOnceAndStaysTheSame)
{
    const int32 Before = UFixtureCounted::Constructions;
    const UFixtureCounted* First = GetDefault<UFixtureCounted>();
    const UFixtureCounted* Second = GetDefault<UFixtureCounted>();
    EXPECT_EQ(First, Second);
    EXPECT_EQ(GetMutableDefault<UFixtureCounted>(), First);
    EXPECT_EQ(UFixtureCounted::StaticClass()->GetDefaultObject(), First);
    // Constructions is a static counter, and the default object may already exist when this test
    // starts. The difference is therefore 0 or 1, and a value of 2 would mean that a later lookup
    // built another one.
    EXPECT_LE(UFixtureCounted::Constructions - Before, 1);

    UFixtureCounted* Object = NewObject<UFixtureCounted>();
    EXPECT_NE(Object, First);
    EXPECT_EQ(Object->GetArchetype(), First);
    EXPECT_FALSE(Object->HasAnyFlags(RF_ClassDefaultObject));
}

TEST(Host_Object, GeneratedNamesAreUniqueWithinAnOuter)
{
    UPackage* Outer = CreatePackage(TEXT("/Temp/GeneratedNames"));
    // Takes a name of the generated form by hand, so the generator has to step around an object it
    // did not name itself.
    UFixtureBase* Taken = NewObject<UFixtureBase>(Outer, UFixtureBase::StaticClass(), TEXT("FixtureBase_0"));
    ASSERT_NE(Taken, nullptr);

    TSet<FName> Names;
    Names.Add(Taken->GetFName());
    for (int32 Index = 0; Index < 4; ++Index)
    {
        UFixtureBase* Object = NewObject<UFixtureBase>(Outer);
        EXPECT_TRUE(Object->GetName().StartsWith(TEXT("FixtureBase_"))) << Object->GetName().ToUtf8();
        EXPECT_FALSE(Names.Contains(Object->GetFName())) << Object->GetName().ToUtf8();
        Names.Add(Object->GetFName());
        // The lookup uses the exact outer and name, which proves that the generated name is
        // registered and leads to this object and no other.
        EXPECT_EQ(StaticFindObjectFast(nullptr, Outer, Object->GetFName()), Object);
    }
}

TEST(Host_Object, NewObjectRefusesWhatCannotBeMade)
{
    FLogCapture Log;
    UPackage* Outer = CreatePackage(TEXT("/Temp/Refusals"));
    ASSERT_NE(NewObject<UFixtureBase>(Outer, UFixtureBase::StaticClass(), TEXT("Unique")), nullptr);

    EXPECT_EQ(NewObject<UFixtureAbstract>(Outer), nullptr);
    EXPECT_EQ(NewObject<UFixtureBase>(Outer, UFixtureBase::StaticClass(), TEXT("Unique")), nullptr);
    // An explicit null outer is refused, while leaving the argument out, as other tests here do,
    // succeeds.
    EXPECT_EQ(NewObject<UFixtureBase>(nullptr, UFixtureBase::StaticClass()), nullptr);
    // The class is valid by itself, but a UFixtureBase could not be returned through a
    // UFixtureChild pointer.
    EXPECT_EQ(NewObject<UFixtureChild>(Outer, UFixtureBase::StaticClass()), nullptr);
    EXPECT_EQ(NewObject<UObject>(Outer, UFixtureHandler::StaticClass()), nullptr);
    // Five refusals give five messages. The two for "abstract" come from UFixtureAbstract and from
    // the interface class UFixtureHandler, which cannot be instantiated either.
    EXPECT_EQ(Log.CountContaining(TEXT("abstract")), 2);
    EXPECT_EQ(Log.CountContaining(TEXT("already holds an object of that name")), 1);
    EXPECT_EQ(Log.CountContaining(TEXT("needs an outer")), 1);
    EXPECT_EQ(Log.CountContaining(TEXT("was asked for a FixtureChild")), 1);
}

TEST(Host_Object, PathsNameTheOuterChainWithAColonAfterAPackagesDirectChild)
{
    UPackage* Package = CreatePackage(TEXT("/Temp/Paths"));
    UFixtureChild* Owner = NewObject<UFixtureChild>(Package, TEXT("Owner"));
    // Nesting Inner below Part gives a chain of four names, enough to show each separator: a dot
    // after the package, a colon after its direct child Owner, and dots again from there on.
    UFixtureBase* Inner = NewObject<UFixtureBase>(Owner->Part, TEXT("Inner"), RF_Transient);

    EXPECT_EQ(Package->GetPathName(), TEXT("/Temp/Paths"));
    EXPECT_EQ(Owner->GetPathName(), TEXT("/Temp/Paths.Owner"));
    EXPECT_EQ(Owner->Part->GetPathName(), TEXT("/Temp/Paths.Owner:Part"));
    EXPECT_EQ(Inner->GetPathName(), TEXT("/Temp/Paths.Owner:Part.Inner"));
    // With a stop outer the path starts below that object, so neither the package nor the colon
    // appears.
    EXPECT_EQ(Inner->GetPathName(Owner), TEXT("Part.Inner"));
    EXPECT_EQ(Owner->GetFullName(), TEXT("FixtureChild /Temp/Paths.Owner"));
    EXPECT_EQ(GetFullNameSafe(Owner), Owner->GetFullName());
    EXPECT_EQ(GetNameSafe(nullptr), TEXT("None"));
    EXPECT_EQ(GetPathNameSafe(nullptr), TEXT("None"));
    // A class is the direct child of its script package, so its functions come after a colon by
    // the same rule.
    EXPECT_EQ(UFixtureBase::StaticClass()->FindFunctionByName(TEXT("Add"))->GetPathName(),
              TEXT("/Script/ReflectionFixture.FixtureBase:Add"));

    EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("/Temp/Paths.Owner:Part.Inner")), Inner);
    EXPECT_EQ(FindObject<UFixtureBase>(Owner, TEXT("Part")), Owner->Part);
    // Part exists under that name but is not a UFixtureChild, so the requested class filters it
    // out.
    EXPECT_EQ(FindObject<UFixtureChild>(Owner, TEXT("Part")), nullptr);
    EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("/Temp/Paths.Nobody")), nullptr);
    EXPECT_EQ(Inner->GetTypedOuter<UFixtureChild>(), Owner);
    EXPECT_EQ(Inner->GetPackage(), Package);
    EXPECT_TRUE(Inner->HasAnyFlags(RF_Transient));
    TArray<UObject*> Inside;
    GetObjectsWithOuter(Owner, Inside);
    EXPECT_EQ(Inside.Num(), 2);
    EXPECT_TRUE(Inside.Contains(Owner->Part) && Inside.Contains(Inner));
    // False limits the search to direct children, which drops Inner. The array still holds the two
    // earlier results, so this exact comparison also needs the call to empty it first.
    GetObjectsWithOuter(Owner, Inside, false);
    EXPECT_EQ(Inside, (TArray<UObject*>{Owner->Part}));

    // The same name is allowed here because the outer differs: this one belongs to the package,
    // the first one to Part.
    UFixtureBase* Elsewhere = NewObject<UFixtureBase>(Package, UFixtureBase::StaticClass(), TEXT("Inner"));
    EXPECT_EQ(FindFirstObject<UFixtureBase>(TEXT("Inner")), Inner);
    // Marking is enough to hide the object from the search at once; no collection has to run in
    // between.
    Inner->MarkAsGarbage();
    EXPECT_EQ(FindFirstObject<UFixtureBase>(TEXT("Inner")), Elsewhere);
}

TEST(Host_Object, SoftPointersFindTheirObjectByPathOnceItExists)
{
    // The pointer is made before its target and never reassigned, so the later success can only
    // come from resolving the path again.
    const TSoftObjectPtr<UFixtureBase> Soft(FSoftObjectPath(TEXT("/Game/Soft/Table.Table")));
    EXPECT_TRUE(Soft.IsPending());
    EXPECT_EQ(Soft.Get(), nullptr);
    EXPECT_EQ(Soft.GetLongPackageName(), TEXT("/Game/Soft/Table"));
    EXPECT_EQ(Soft.GetAssetName(), TEXT("Table"));

    UPackage* Package = CreatePackage(TEXT("/Game/Soft/Table"));
    UFixtureBase* Table = NewObject<UFixtureBase>(Package, UFixtureBase::StaticClass(), TEXT("Table"));
    // The object exists only in memory, so loading has to return the living one that matches the
    // path.
    EXPECT_EQ(Soft.LoadSynchronous(), Table);
    EXPECT_TRUE(Soft.IsValid());
    EXPECT_EQ(TSoftObjectPtr<UFixtureBase>(Table).ToSoftObjectPath(), Soft.ToSoftObjectPath());

    // The path resolves, but the object found is a UFixtureBase and not a UFixtureChild, so the
    // typed pointer yields null.
    const TSoftObjectPtr<UFixtureChild> WrongClass(FSoftObjectPath(TEXT("/Game/Soft/Table.Table")));
    EXPECT_EQ(WrongClass.Get(), nullptr);
    const TSoftClassPtr<UFixtureBase> SoftClass(UFixtureChild::StaticClass());
    EXPECT_EQ(SoftClass.Get(), UFixtureChild::StaticClass());
    EXPECT_EQ(TSoftClassPtr<UFixtureChild>(UFixtureBase::StaticClass()).Get(), nullptr);
}

TEST(Host_Object, SubobjectsMadeInTheConstructorBelongToTheirOwner)
{
    UFixtureChild* Owner = NewObject<UFixtureChild>();
    ASSERT_NE(Owner->Part, nullptr);
    EXPECT_EQ(Owner->Part->GetOuter(), Owner);
    EXPECT_EQ(Owner->Part->GetFName(), FName(TEXT("Part")));
    EXPECT_TRUE(Owner->Part->HasAnyFlags(RF_DefaultSubObject));
    // The default object has a Part of its own, and that subobject carries the archetype flag as
    // its owner does.
    EXPECT_TRUE(GetDefault<UFixtureChild>()->Part->HasAnyFlags(RF_ArchetypeObject));
    EXPECT_EQ(Owner->Title, TEXT("Child"));
}

TEST(Host_Object, TheIteratorVisitsLivingObjectsOfTheClassButNotDefaultsOrGarbage)
{
    UPackage* Outer = CreatePackage(TEXT("/Temp/Iteration"));
    UFixtureBase* Base = NewObject<UFixtureBase>(Outer);
    UFixtureChild* Child = NewObject<UFixtureChild>(Outer);
    UFixtureBase* Dropped = NewObject<UFixtureBase>(Outer);
    Dropped->MarkAsGarbage();

    TArray<UObject*> Seen;
    for (TObjectIterator<UFixtureBase> It; It; ++It)
    {
        // Objects from other tests may still be alive, so only those inside this package are
        // counted. GetTypedOuter climbs the whole chain and therefore also finds the package for a
        // nested subobject.
        if (It->GetTypedOuter<UPackage>() == Outer)
        {
            Seen.Add(*It);
        }
    }
    EXPECT_TRUE(Seen.Contains(Base));
    EXPECT_TRUE(Seen.Contains(Child));
    EXPECT_FALSE(Seen.Contains(Dropped));
    EXPECT_FALSE(Seen.Contains(GetDefault<UFixtureBase>()));
    // The three are Base, Child and the Part that the child's constructor made; Dropped is not
    // among them.
    EXPECT_EQ(Seen.Num(), 3) << "the child's subobject is in the package too";
}
