// Finding objects by name and path, packages, and walks over the living objects.

#include "UObject/ObjectAccess.h"
#include "UObject/Package.h"

namespace
{
    using UE::CoreUObject::Private::FObjectRegistry;
    using UE::CoreUObject::Private::FObjectSlot;

    // A leading slash, or a '.' or ':' anywhere, makes the text a path: "Map.Level" is one,
    // "Plane" is a plain name. FindChar needs Index as an output; its value is not used.
    bool IsPath(const FString& Text)
    {
        int32 Index;
        return Text.StartsWith(TEXT("/")) || Text.FindChar(TEXT('.'), Index) || Text.FindChar(TEXT(':'), Index);
    }

    // A null Class accepts any object. An exact match refuses derived classes, which IsA lets
    // through.
    bool ClassMatches(const UObject* Object, const UClass* Class, bool bExactClass)
    {
        return Class == nullptr || (bExactClass ? Object->GetClass() == Class : Object->IsA(Class));
    }

    // "/Game/Map.Level:Actor": the top-level object, then one name after each '.' or ':'.
    UObject* ResolvePath(const FString& Path)
    {
        UObject* Current = nullptr;
        int32 Start = 0;
        // The loop runs one step past the last character, so the end of the text closes the last
        // name just as a separator would. "/Game/Map.Level:Actor" gives "/Game/Map", "Level" and
        // "Actor".
        for (int32 Index = 0; Index <= Path.Len(); ++Index)
        {
            if (Index < Path.Len() && Path[Index] != TEXT('.') && Path[Index] != TEXT(':'))
            {
                continue;
            }
            const FString Segment = Path.Mid(Start, Index - Start);
            // Empty text, a separator at either end or two in a row give an empty name, and the
            // whole path then fails.
            if (Segment.IsEmpty())
            {
                return nullptr;
            }
            // Current starts as null, so the first name is sought among objects without an outer,
            // and each object found is the outer for the next name. No class is asked for on the
            // way; StaticFindObject checks the class of the final object.
            Current = StaticFindObjectFast(nullptr, Current, FName(*Segment));
            if (Current == nullptr)
            {
                return nullptr;
            }
            Start = Index + 1;
        }
        return Current;
    }

    // "/Engine/BasicShapes/Plane" becomes "/Engine/BasicShapes/Plane.Plane"; a path with an object name stays.
    FString AssetPathOf(const FString& Path)
    {
        int32 Index;
        // FindLastChar must come after the other searches, because they write to Index too and the
        // code below needs the last slash. A path that ends in a slash has no asset name to repeat
        // and is returned as it is.
        if (!Path.StartsWith(TEXT("/")) || Path.FindChar(TEXT('.'), Index) || Path.FindChar(TEXT(':'), Index) ||
            !Path.FindLastChar(TEXT('/'), Index) || Index == Path.Len() - 1)
        {
            return Path;
        }
        return Path + TEXT(".") + Path.Mid(Index + 1);
    }

    // Null until SetLoadObjectHook is called, and passing null there turns loading off again.
    // StaticLoadObject then finds only objects that already exist.
    FLoadObjectHook LoadObjectHook = nullptr;

    // Visits in slot order, which is not creation order because freed slots are reused. The slot
    // count and the slot are read anew on each pass, so a visitor may create objects; those in
    // slots further on are visited too.
    template <typename VisitorType>
    void ForEachLivingObject(const VisitorType& Visit)
    {
        FObjectRegistry& Registry = FObjectRegistry::Get();
        for (int32 Index = 0; Index < Registry.NumSlots(); ++Index)
        {
            UObject* Object = Registry.FindSlot(Index)->Object;
            if (Object != nullptr && IsValid(Object))
            {
                Visit(Object);
            }
        }
    }
}

UObject* StaticFindObjectFast(const UClass* Class, UObject* InOuter, FName InName, bool bExactClass)
{
    return FObjectRegistry::Get().FindName(InOuter, InName, Class, bExactClass);
}

UObject* StaticFindObject(const UClass* Class, UObject* InOuter, const TCHAR* NameOrPath, bool bExactClass)
{
    ProcessNewlyLoadedUObjects();
    const FString Text(NameOrPath);
    // With an outer given, the text is taken as one name directly inside it, even if it contains
    // separators.
    if (InOuter != nullptr || !IsPath(Text))
    {
        return StaticFindObjectFast(Class, InOuter, FName(*Text), bExactClass);
    }
    UObject* Found = ResolvePath(Text);
    return Found != nullptr && ClassMatches(Found, Class, bExactClass) ? Found : nullptr;
}

UObject* StaticFindFirstObject(const UClass* Class, const TCHAR* Name)
{
    ProcessNewlyLoadedUObjects();
    const FName WantedName(Name);
    UObject* First = nullptr;
    int32 FirstSerialNumber = 0;
    ForEachLivingObject([&](UObject* Object) {
        // The lowest serial number marks the object created first. If slot 0 was reused for serial
        // 9 while slot 5 still holds serial 6, the object in slot 5 wins although it is visited
        // later.
        const int32 SerialNumber = FObjectRegistry::Get().FindSlot(Object->GetUniqueID())->SerialNumber;
        if (Object->GetFName() == WantedName && ClassMatches(Object, Class, false) &&
            (First == nullptr || SerialNumber < FirstSerialNumber))
        {
            First = Object;
            FirstSerialNumber = SerialNumber;
        }
    });
    return First;
}

UObject* StaticLoadObject(const UClass* Class, UObject* InOuter, const TCHAR* Name)
{
    const FString Path = InOuter == nullptr ? AssetPathOf(Name) : FString(Name);
    UObject* Found = StaticFindObject(Class, InOuter, *Path);
    // The hook is tried only for lookups without an outer, and only after the search among
    // existing objects has failed. What it returns must still match Class, or the load counts as
    // failed.
    if (Found == nullptr && InOuter == nullptr && LoadObjectHook != nullptr)
    {
        UObject* Loaded = LoadObjectHook(Path);
        Found = Loaded != nullptr && ClassMatches(Loaded, Class, false) ? Loaded : nullptr;
    }
    if (Found == nullptr)
    {
        UE_LOG(LogUObjectGlobals, Warning, TEXT("Failed to find object '%s %s'"),
               Class != nullptr ? *Class->GetName() : TEXT("Object"), *Path);
    }
    return Found;
}

void SetLoadObjectHook(FLoadObjectHook Hook)
{
    LoadObjectHook = Hook;
}

UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName)
{
    // The class filter is what makes the cast valid: an object of another class with the same name
    // is not returned.
    return static_cast<UPackage*>(StaticFindObjectFast(UPackage::StaticClass(), InOuter, FName(PackageName)));
}

UPackage* CreatePackage(const TCHAR* PackageName)
{
    // Asking twice for the same name gives the same package, so callers need not check first.
    if (UPackage* Existing = FindPackage(nullptr, PackageName))
    {
        return Existing;
    }
    return NewObject<UPackage>(nullptr, UPackage::StaticClass(), FName(PackageName), RF_Public);
}

UPackage* GetTransientPackage()
{
    // The initializer runs on the first call only, so the package is looked up and flagged once
    // and later calls return the stored pointer.
    static UPackage* const TransientPackage = [] {
        UPackage* Package = CreatePackage(TEXT("/Engine/Transient"));
        Package->SetFlags(RF_Transient);
        return Package;
    }();
    return TransientPackage;
}

UObject* GetTransientOuter()
{
    return GetTransientPackage();
}

void GetObjectsOfClass(const UClass* ClassToLookFor, TArray<UObject*>& Results, bool bIncludeDerivedClasses,
                       EObjectFlags ExcludeFlags)
{
    ProcessNewlyLoadedUObjects();
    Results.Reset();
    ForEachLivingObject([&](UObject* Object) {
        // One matching flag out of ExcludeFlags is enough to leave an object out. A null
        // ClassToLookFor with derived classes included or not lets objects of every class through.
        if (!Object->HasAnyFlags(ExcludeFlags) && ClassMatches(Object, ClassToLookFor, !bIncludeDerivedClasses))
        {
            Results.Add(Object);
        }
    });
}

void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects)
{
    Results.Reset();
    ForEachLivingObject([&](UObject* Object) {
        // Climbs from the object towards its outermost outer. For an Actor in a Level in a Map,
        // asking for the Map finds the Actor on the second step; without nested objects the climb
        // ends after one step and only the Level is found. A null Outer finds nothing.
        for (const UObject* Step = Object->GetOuter(); Step != nullptr;
             Step = bIncludeNestedObjects ? Step->GetOuter() : nullptr)
        {
            if (Step == Outer)
            {
                Results.Add(Object);
                return;
            }
        }
    });
}

namespace UE::CoreUObject::Private
{
    UPackage* FindOrCreateScriptPackage(const TCHAR* PackageName)
    {
        // The package class first: registering it may itself make the package.
        UPackage::StaticClass();
        return CreatePackage(PackageName);
    }
}
