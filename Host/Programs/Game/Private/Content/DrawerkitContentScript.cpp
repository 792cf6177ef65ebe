/*
 * Drives the mod's file functions and its process node against a temporary folder, logging the
 * outcome of each step. The file work runs in one go when the world begins play, through calls by
 * name to the mod's function library. The process then outlives that call: its completion event
 * sets a flag shared by the whole namespace, and the tick handler polls the flag before removing
 * the folder. A non-empty folder path means there is still something to clean up, and both the
 * tick handler and the destructor rely on that.
 */
#include "Content/ModContentScripts.h"

#include "Content/ScriptFunctionCall.h"
#include "Engine/World.h"
#include "HAL/PlatformProcess.h"
#include "Misc/Paths.h"
#include "UObject/ReflectionBuilders.h"
#include "UObject/ScriptClass.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/UnrealType.h"

namespace
{
    const TCHAR* const Library = TEXT("/Script/Drawerkit.DrawerkitBPLibrary");
    const TCHAR* const ProcessNode = TEXT("/Script/Drawerkit.CreateProcessWithCallback");
    const TCHAR* const ListenerPath = TEXT("/Game/Drawerkit.DrawerkitSessionListener");
    // Long enough to end some ticks after the launch, short enough for any session.
    const TCHAR* const Program = TEXT("sleep");
    const TCHAR* const ProgramArguments = TEXT("0.1");
    // The game's frame, which real time passes while the program runs.
    constexpr float FrameSeconds = 1.0f / 60.0f;

    // Lives outside the content script because the listener's function captures nothing and
    // belongs to a class that outlasts a session. It therefore has to be cleared before each
    // launch.
    bool bProcessCompleted = false;

    const TCHAR* YesNo(bool bValue)
    {
        return bValue ? TEXT("yes") : TEXT("no");
    }

    // Calls a library function by name and folds two outcomes into one: the result is true when
    // the call went through and the function itself returned true. Arguments are forwarded as they
    // come, so a caller's variable, such as the array of loaded lines, can receive an output.
    template <typename... ArgTypes>
    bool Ask(const TCHAR* Function, ArgTypes&&... Args)
    {
        bool bResult = false;
        return FScriptFunctionCall::CallWithResult(Library, Function, bResult, Forward<ArgTypes>(Args)...) && bResult;
    }

    // The content's visual script: the one event it binds logs that it fired. Sessions in one process share it.
    UObject* MakeListener()
    {
        // A second session in the same process finds the class made by the first, so the class and
        // its function are added once.
        UClass* Listener = FindObject<UClass>(nullptr, ListenerPath);
        if (Listener == nullptr)
        {
            Listener = CreateScriptClass(UObject::StaticClass(), TEXT("DrawerkitSessionListener"),
                                         CreatePackage(TEXT("/Game/Drawerkit")));
            UE::CoreUObject::Private::TSignature<void>::Add(
                Listener, TEXT("OnProcessCompleted"), FUNC_Native,
                [](UObject*, void* const*, void*) {
                    UE_LOG(LogHostContent, Display, TEXT("Drawerkit: the process's completion event fired"));
                    bProcessCompleted = true;
                },
                {}, {});
        }
        UObject* const Object = NewObject<UObject>(GetTransientOuter(), Listener);
        // Rooted so that garbage collection leaves it alone while the delegate may still call it;
        // the destructor of the content script takes it off the root again.
        Object->AddToRoot();
        return Object;
    }
}

// The mod's content keeps notes in a folder of its own: it makes the folder, saves, extends and reads a text
// file, copies, moves and renames it, lists the folder and reads a file's properties; then it runs a program
// with a completion event, and removes the folder once the event fired.
class FDrawerkitContentScript final : public IHostContentScript
{
public:
    // Releases the two rooted objects, then cleans up the folder if the session ended while the
    // program was still being waited for. After a normal end the path is already empty and that
    // part is skipped.
    virtual ~FDrawerkitContentScript() override
    {
        if (Node != nullptr)
        {
            Node->RemoveFromRoot();
        }
        if (Listener != nullptr)
        {
            Listener->RemoveFromRoot();
        }
        if (!Folder.IsEmpty())
        {
            UE_LOG(LogHostContent, Display, TEXT("Drawerkit: the session ended before the process did"));
            RemoveFolder();
        }
    }

    virtual void OnWorldBegunPlay(UWorld& World) override
    {
        const FString Candidate = FPaths::CreateTempFilename(FPlatformProcess::UserTempDir(), TEXT("Drawerkit-"),
                                                             TEXT(""));
        const bool bCreated = Ask(TEXT("VerifyAndCreateDirectory"), Candidate, true);
        UE_LOG(LogHostContent, Display, TEXT("Drawerkit: a folder of its own made: %s"), YesNo(bCreated));
        if (!bCreated)
        {
            return;
        }
        // Stored once the folder exists, so a failed creation leaves the path empty and no later
        // step tries to delete anything.
        Folder = Candidate;
        KeepNotes();
        // Without a running program no completion event will arrive, so the folder has to go now
        // rather than in a later tick.
        if (!LaunchProgram(World))
        {
            RemoveFolder();
        }
    }

    virtual void OnTick(UWorld& /*World*/, int32 TickNumber) override
    {
        // True when no folder was made, when the launch failed, and on all ticks after the folder
        // was removed.
        if (Folder.IsEmpty() || Node == nullptr)
        {
            return;
        }
        if (!bProcessCompleted)
        {
            // Ticks can pass much faster than real time, while the program sleeps for 0.1 real
            // seconds. Waiting 1/60 s a tick makes that about six ticks, instead of letting the
            // session run out of ticks first.
            FPlatformProcess::Sleep(FrameSeconds);
            return;
        }
        UE_LOG(LogHostContent, Verbose, TEXT("Drawerkit: the program ended by tick %d"), TickNumber);
        RemoveFolder();
    }

private:
    FString InFolder(const TCHAR* Name) const
    {
        return FPaths::Combine(Folder, Name);
    }

    // The steps build on each other: the copy needs the saved notes, the move needs the copy and
    // the archive folder, and the rename needs the moved file. A failed step doesn't stop the
    // rest; it shows up as "no" in the log.
    void KeepNotes()
    {
        const FString Notes = InFolder(TEXT("notes.txt"));
        const TArray<FString> FirstLines = {TEXT("first line"), TEXT("second line")};
        const TArray<FString> LastLines = {TEXT("third line")};
        const bool bSaved = Ask(TEXT("SaveStringArrayToFile"), Notes, FirstLines);
        const bool bAppended = Ask(TEXT("AppendStringArrayToFile"), Notes, LastLines, false);
        TArray<FString> Lines;
        const bool bLoaded = Ask(TEXT("LoadTextFileToStringArray"), Lines, Notes);
        UE_LOG(LogHostContent, Display, TEXT("Drawerkit: notes saved: %s, extended: %s, read back: %s: %s"),
               YesNo(bSaved), YesNo(bAppended), YesNo(bLoaded), *FString::Join(Lines, TEXT(" | ")));

        const FString Copy = InFolder(TEXT("copy.txt"));
        const FString Moved = InFolder(TEXT("archive/copy.txt"));
        const bool bCopied = Ask(TEXT("CopyFile"), Notes, Copy);
        // An edge case tried on purpose, with source and target the same; the answer is logged and
        // nothing depends on it.
        const bool bOntoItself = Ask(TEXT("CopyFile"), Notes, Notes);
        // Made before the move, so that the target's parent folder is there.
        const bool bArchive = Ask(TEXT("VerifyAndCreateDirectory"), InFolder(TEXT("archive")), true);
        const bool bMoved = Ask(TEXT("MoveFile"), Copy, Moved);
        // Takes the full path of the file but a bare name for the new one, unlike the copy and
        // move calls, which take two paths.
        const bool bRenamed = Ask(TEXT("RenameFile"), Moved, FString(TEXT("kept.txt")));
        UE_LOG(LogHostContent, Display,
               TEXT("Drawerkit: copied: %s, copied onto itself: %s, moved into an archive: %s, renamed: %s"),
               YesNo(bCopied), YesNo(bOntoItself), YesNo(bArchive && bMoved), YesNo(bRenamed));

        TArray<FString> Names;
        Ask(TEXT("GetFilesRecursivelyInDirectory"), Names, Folder, FString(TEXT("txt")), true);
        // Sorted so that the log line doesn't depend on the order in which the file system lists
        // the files.
        Names.Sort();
        UE_LOG(LogHostContent, Display, TEXT("Drawerkit: the folder holds %d text files: %s"), Names.Num(),
               *FString::Join(Names, TEXT(", ")));

        int32 Size = 0;
        const bool bSized = Ask(TEXT("GetFileOrDirectorySize"), Size, Notes);
        UE_LOG(LogHostContent, Display, TEXT("Drawerkit: notes.txt is a file: %s, of %d bytes (read: %s)"),
               YesNo(Ask(TEXT("VerifyFile"), Notes)), Size, YesNo(bSized));
    }

    // Returns true once the node is activated, and false if the caller has to clean up the folder
    // itself. The node's class, its delegate property and its activation function are looked up by
    // name first, so nothing is created when one of them is missing.
    bool LaunchProgram(UWorld& World)
    {
        UClass* const NodeClass = FindObject<UClass>(nullptr, ProcessNode);
        const FProperty* const Completed = NodeClass ? NodeClass->FindPropertyByName(TEXT("Completed")) : nullptr;
        const UFunction* const Activate = NodeClass ? NodeClass->FindFunctionByName(TEXT("Activate")) : nullptr;
        if (Completed == nullptr || Activate == nullptr)
        {
            UE_LOG(LogHostContent, Error, TEXT("Drawerkit: the process node is not loaded"));
            return false;
        }
        UObject* Context = &World;
        Node = FScriptFunctionCall::CallFactory(ProcessNode, TEXT("CreateProcessWithCallback"), Context,
                                                FString(Program), FString(ProgramArguments), false, true, true, 0,
                                                true, Folder);
        if (Node == nullptr)
        {
            return false;
        }
        // Held until the session ends: nothing else keeps a running node.
        Node->AddToRoot();
        Listener = MakeListener();
        FScriptDelegate Binding;
        Binding.BindUFunction(Listener, TEXT("OnProcessCompleted"));
        // The property describes where the delegate sits within the node, so this reaches the
        // node's own multicast delegate. Binding comes before activation so that even a program
        // that ends at once is noticed.
        Completed->ContainerPtrToValuePtr<FMulticastScriptDelegate>(Node)->Add(Binding);
        // An earlier session in this process may have left the flag set, which would make the
        // first tick remove the folder while the new program still runs.
        bProcessCompleted = false;
        // On failure the node and listener stay rooted; the destructor releases them.
        if (!Activate->Invoke(Node))
        {
            return false;
        }
        UE_LOG(LogHostContent, Display, TEXT("Drawerkit: %s %s launched in its folder, with a completion event"),
               Program, ProgramArguments);
        return true;
    }

    void RemoveFolder()
    {
        // Checks the deletion twice: the delete call must report success, and a following look
        // must no longer find the folder.
        const bool bRemoved = Ask(TEXT("DeleteDirectory"), Folder) && !Ask(TEXT("VerifyDirectory"), Folder);
        UE_LOG(LogHostContent, Display, TEXT("Drawerkit: its folder removed: %s"), YesNo(bRemoved));
        // Marks the clean-up as done, so neither a later tick nor the destructor repeats it.
        Folder.Reset();
    }

    FString Folder;
    UObject* Node = nullptr;
    UObject* Listener = nullptr;
};

TUniquePtr<IHostContentScript> MakeDrawerkitContentScript()
{
    return MakeUnique<FDrawerkitContentScript>();
}
