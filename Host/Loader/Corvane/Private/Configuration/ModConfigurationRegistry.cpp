#include "Configuration/ModConfigurationRegistry.h"

#include "Configuration/ConfigurationJson.h"
#include "LoaderLog.h"
#include "Misc/FileHelper.h"

#include <string_view>

using namespace CorvaneConfigurationJson;

namespace
{
    FString ToFString(const std::string& Text)
    {
        return FString::FromUtf8(Text);
    }

    // Key "Mod" with key path "Speed.Max" gives "Mod.Speed.Max"; an empty path gives just "Mod".
    FString QuotedPath(const FString& Key, const FProblem& Problem)
    {
        return Problem.KeyPath.empty() ? Key : Key + TEXT(".") + ToFString(Problem.KeyPath);
    }

    // "Mod" or "Mod:Category", as a file names a configuration.
    FConfigId ParseKey(const FString& Key)
    {
        FString ModReference;
        FString Category;
        // Split cuts at the first colon, so "A:B:C" gives mod "A" and category "B:C".
        if (!Key.Split(TEXT(":"), &ModReference, &Category))
        {
            return FConfigId(Key, FString());
        }
        return FConfigId(ModReference, Category);
    }
}

struct FModConfigurationRegistry::FImpl
{
    // Effective is a whole configuration too: the defaults with accepted user values laid over
    // them, or a plain copy of the defaults.
    struct FEntry
    {
        FConfigId Id;
        FJson Defaults;
        FJson Effective;
    };

    TMap<FString, FEntry> Entries;
};

FModConfigurationRegistry& FModConfigurationRegistry::Get()
{
    static FModConfigurationRegistry Registry;
    return Registry;
}

FModConfigurationRegistry::FModConfigurationRegistry()
    : Impl(MakeUnique<FImpl>())
{
}

FModConfigurationRegistry::~FModConfigurationRegistry() = default;

// Leaves out the colon when the category is empty, so the members "Mod" and "Mod:" of a file come
// to the same key.
FString FModConfigurationRegistry::MakeKey(const FConfigId& ConfigId)
{
    return ConfigId.Category.IsEmpty() ? ConfigId.ModReference : ConfigId.ModReference + TEXT(":") + ConfigId.Category;
}

// Registering a key again replaces its entry, so user values accepted earlier are gone until they
// are set again. Rejected defaults leave an earlier entry as it was.
bool FModConfigurationRegistry::RegisterConfiguration(const FConfigId& ConfigId, const FString& DefaultsJson)
{
    const FString Key = MakeKey(ConfigId);
    FJson Defaults;
    FProblem Problem;
    if (!Parse(DefaultsJson.ToUtf8(), Defaults, Problem) || !CheckDefinition(Defaults, Problem))
    {
        UE_LOG(LogConfigManager, Error, TEXT("Configuration defaults of '%s' rejected at '%s': %s"), *Key,
               *QuotedPath(Key, Problem), *ToFString(Problem.Reason));
        return false;
    }
    Impl->Entries.Add(Key, FImpl::FEntry{ConfigId, Defaults, Defaults});
    OnConfigurationChanged.Broadcast(ConfigId);
    return true;
}

bool FModConfigurationRegistry::IsRegistered(const FConfigId& ConfigId) const
{
    return Impl->Entries.Contains(MakeKey(ConfigId));
}

bool FModConfigurationRegistry::LoadUserConfigurationFile(const FString& FilePath)
{
    // The host's reader opens regular files only, so a FIFO named here fails at once instead of holding the game.
    TArray<uint8> Bytes;
    if (!FFileHelper::LoadFileToArray(Bytes, *FilePath))
    {
        UE_LOG(LogConfigManager, Error, TEXT("Configuration file '%s' cannot be read; every mod runs on its defaults"),
               *FilePath);
        SetUserConfigurationText(TEXT("{}"), FilePath);
        return false;
    }
    return SetUserConfigurationText(
        FString::FromUtf8(std::string_view(reinterpret_cast<const char*>(Bytes.GetData()), size_t(Bytes.Num()))),
        FilePath);
}

bool FModConfigurationRegistry::SetUserConfigurationText(const FString& Text, const FString& SourceName)
{
    FJson File;
    FProblem Problem;
    bool bAllAccepted = Parse(Text.ToUtf8(), File, Problem) && File.is_object();
    if (!bAllAccepted)
    {
        if (Problem.Reason.empty())
        {
            Problem.Reason = "expected an object with a member per mod";
        }
        const FString Where =
            Problem.KeyPath.empty() ? FString() : TEXT(" at '") + ToFString(Problem.KeyPath) + TEXT("'");
        UE_LOG(LogConfigManager, Error, TEXT("Configuration file '%s' rejected%s: %s; every mod runs on its defaults"),
               *SourceName, *Where, *ToFString(Problem.Reason));
        File = FJson::object();
    }

    TMap<FString, FString> GivenMembers;
    TSet<FString> Duplicated;
    for (auto It = File.begin(); It != File.end(); ++It)
    {
        const FString Member = ToFString(It.key());
        if (!IsRegistered(ParseKey(Member)))
        {
            UE_LOG(LogConfigManager, Warning,
                   TEXT("Configuration file '%s': '%s' names no registered configuration; ignored"), *SourceName,
                   *Member);
            continue;
        }
        const FString Key = MakeKey(ParseKey(Member));
        if (GivenMembers.Contains(Key))
        {
            UE_LOG(LogConfigManager, Error,
                   TEXT("Configuration file '%s': '%s' is given twice; '%s' runs on its defaults"), *SourceName,
                   *Member, *Key);
            Duplicated.Add(Key);
        }
        GivenMembers.Add(Key, Member);
    }

    for (TPair<FString, FImpl::FEntry>& Pair : Impl->Entries)
    {
        const FString* Member = Duplicated.Contains(Pair.Key) ? nullptr : GivenMembers.Find(Pair.Key);
        const FJson Values = Member ? File[Member->ToUtf8()] : FJson::object();
        bAllAccepted &= SetUserConfiguration(Pair.Value.Id, FString::FromUtf8(Values.dump()),
                                             Member ? SourceName : FString());
    }
    return bAllAccepted && Duplicated.IsEmpty();
}

bool FModConfigurationRegistry::SetUserConfiguration(const FConfigId& ConfigId, const FString& ValuesJson,
                                                     const FString& SourceName)
{
    const FString Key = MakeKey(ConfigId);
    FImpl::FEntry* Entry = Impl->Entries.Find(Key);
    if (!Entry)
    {
        UE_LOG(LogConfigManager, Warning, TEXT("Configuration values from '%s': '%s' is not registered; ignored"),
               *SourceName, *Key);
        return false;
    }

    FJson Values;
    FProblem Problem;
    const bool bAccepted = Parse(ValuesJson.ToUtf8(), Values, Problem) && CheckValues(Entry->Defaults, Values, Problem);
    if (!bAccepted)
    {
        UE_LOG(LogConfigManager, Error, TEXT("Configuration file '%s': '%s': %s; '%s' runs on its defaults"),
               *SourceName, *QuotedPath(Key, Problem), *ToFString(Problem.Reason), *Key);
    }
    FJson Effective = bAccepted ? Overlay(Entry->Defaults, Values) : Entry->Defaults;
    // Compared first, so setting the same values again raises no event. The entry is updated
    // before the broadcast, so a listener that calls GetEffectiveConfiguration reads the new
    // values.
    if (Effective != Entry->Effective)
    {
        Entry->Effective = MoveTemp(Effective);
        OnConfigurationChanged.Broadcast(ConfigId);
    }
    return bAccepted;
}

TArray<FConfigId> FModConfigurationRegistry::GetRegisteredConfigurations() const
{
    TArray<FConfigId> Result;
    for (const TPair<FString, FImpl::FEntry>& Pair : Impl->Entries)
    {
        Result.Add(Pair.Value.Id);
    }
    return Result;
}

// Leaves OutJson untouched when the configuration is not registered.
bool FModConfigurationRegistry::GetEffectiveConfiguration(const FConfigId& ConfigId, FString& OutJson) const
{
    const FImpl::FEntry* Entry = Impl->Entries.Find(MakeKey(ConfigId));
    if (!Entry)
    {
        return false;
    }
    OutJson = FString::FromUtf8(Entry->Effective.dump());
    return true;
}

void FModConfigurationRegistry::ResetForTests()
{
    Impl->Entries.Empty();
    OnConfigurationChanged.Clear();
}
