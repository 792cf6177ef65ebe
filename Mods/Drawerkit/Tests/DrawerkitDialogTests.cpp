/*
 * Checks the dialog functions of the script library against a scripted backend, and the zenity
 * backend against a shell script that plays the program. With the scripted backend a test queues
 * its answer through AnswerPaths, calls the library, then compares the returned paths and the
 * request that was recorded. A call with no queued answer is expected to return false. Both
 * fixtures change state of the whole process, the backend in one and PATH in the other, and put it
 * back in TearDown.
 */
#include "TempFolderTest.h"

#include "DrawerkitBPLibrary.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "HAL/PlatformProcess.h"
#include "KestrovaTestSession.h"
#include "Logging/LogSink.h"
#include "ShellDialogBackend.h"
#include "Widgets/SWindow.h"

#include <sys/stat.h>

#include <memory>
#include <vector>

namespace
{
    using Strings = std::vector<std::string>;

    // Turns the texts into standard strings, so that whole lists can be compared and printed by
    // the test macros.
    Strings Utf8All(const TArray<FString>& Texts)
    {
        Strings Result;
        for (const FString& Text : Texts)
        {
            Result.push_back(Text.ToUtf8());
        }
        return Result;
    }
}

class Drawerkit_Dialogs : public FTempFolderTest
{
protected:
    void SetUp() override
    {
        FTempFolderTest::SetUp();
        // The dialogs need the module: Drawerkit_DialogsUnloaded below shows them failing without
        // it.
        Session = std::make_unique<FKestrovaTestSession>(TArray<FName>{TEXT("Drawerkit")});
        FShellDialogs::SetBackend(Backend);
    }

    void TearDown() override
    {
        // The dialogs refer to Backend itself, a member of this fixture, so they must let go of it
        // before the fixture is destroyed.
        FShellDialogs::ResetBackend();
        // Reset here rather than in the test that sets it, so that an ASSERT returning early does
        // not leave the folder set for later tests.
        FPlatformProcess::SetBaseDir(FString());
        Session.reset();
        FTempFolderTest::TearDown();
    }

    const FShellDialogRequest& LastRequest() const
    {
        // Needs a dialog to have been shown, since Last() does not allow an empty array. The
        // reference points into Requests, so read it before the next dialog adds an entry.
        return Backend.Requests.Last();
    }

    FScriptedShellDialogBackend Backend;
    std::unique_ptr<FKestrovaTestSession> Session;
};

TEST_F(Drawerkit_Dialogs, CancelLeavesEveryOutputUntouched)
{
    // The outputs start out filled, so that clearing them on cancel would be noticed as well as
    // writing to them.
    TArray<FString> List = {TEXT("kept")};
    FString Single = TEXT("kept");
    EXPECT_FALSE(UDrawerkitBPLibrary::OpenFileMultiSelectDialog(List, TEXT("t"), Path(), true, TEXT("")));
    EXPECT_FALSE(UDrawerkitBPLibrary::OpenFileSelectDialog(Single, TEXT("t"), Path(), TEXT("")));
    EXPECT_FALSE(UDrawerkitBPLibrary::OpenFolderMultiSelectDialog(List, TEXT("t"), Path()));
    EXPECT_FALSE(UDrawerkitBPLibrary::OpenFolderSelectDialog(Single, TEXT("t"), Path()));
    EXPECT_FALSE(UDrawerkitBPLibrary::OpenSaveFileDialog(Single, TEXT("t"), Path(), TEXT("a.txt"), TEXT("")));
    // Five requests show that each call got as far as the backend and was cancelled there, rather
    // than failing earlier.
    EXPECT_EQ(Backend.Requests.Num(), 5);
    EXPECT_EQ(Utf8All(List), Strings{"kept"});
    EXPECT_EQ(Utf8(Single), "kept");
}

// Empty parts are dropped before pairing, so "Text files||*.txt|" still makes one pair. An odd
// number of parts, as in "Text files|*.txt|All files", gives no filters at all, not even the
// complete first pair.
TEST_F(Drawerkit_Dialogs, FilterTextBecomesPairsOrNothing)
{
    const struct
    {
        const TCHAR* FileTypes;
        Strings Filters;
    } Cases[] = {
        {TEXT("Text files|*.txt;*.log|All files|*.*"), {"Text files=*.txt;*.log", "All files=*.*"}},
        {TEXT("Text files||*.txt|"), {"Text files=*.txt"}},
        {TEXT("Text files|*.txt|All files"), {}},
        {TEXT(""), {}},
    };
    for (const auto& Case : Cases)
    {
        TArray<FString> Paths;
        // The result is ignored: no answer is queued, but the request with its filters is recorded
        // all the same.
        UDrawerkitBPLibrary::OpenFileMultiSelectDialog(Paths, TEXT("Pick"), FString(), false, Case.FileTypes);
        Strings Filters;
        for (const FShellDialogFilter& Filter : LastRequest().Filters)
        {
            Filters.push_back(Filter.Name.ToUtf8() + "=" + Filter.Spec.ToUtf8());
        }
        EXPECT_EQ(Filters, Case.Filters) << FString(Case.FileTypes).ToUtf8();
    }
}

TEST_F(Drawerkit_Dialogs, OpenPassesItsSettingsAndReturnsTheChosenFiles)
{
    // This also makes the Data folder, which has to exist to be passed on as the default. b.txt is
    // never written and still comes back, so a chosen path need not exist.
    Write("Data/a.txt", "");
    Backend.AnswerPaths({Path("Data/a.txt"), Path("Data/b.txt")});
    TArray<FString> Paths = {TEXT("earlier")};
    ASSERT_TRUE(UDrawerkitBPLibrary::OpenFileMultiSelectDialog(Paths, TEXT("Open logs"), Path("Data/"), true,
                                                               TEXT("Logs|*.log")));
    // Chosen files are added after what the array already held.
    EXPECT_EQ(Utf8All(Paths), (Strings{"earlier", Native("Data/a.txt"), Native("Data/b.txt")}));
    EXPECT_EQ(Utf8(LastRequest().Title), "Open logs");
    EXPECT_EQ(Utf8(LastRequest().Folder), Native("Data"));
    EXPECT_FALSE(LastRequest().bSave);
    EXPECT_TRUE(LastRequest().Options & FOS_ALLOWMULTISELECT);

    Backend.AnswerPaths({Path("Data/a.txt"), Path("Data/b.txt")});
    FString Single;
    ASSERT_TRUE(UDrawerkitBPLibrary::OpenFileSelectDialog(Single, TEXT(""), Path("Missing"), TEXT("")));
    // Of the two paths in the answer the single-file function returns the first.
    EXPECT_EQ(Utf8(Single), Native("Data/a.txt"));
    EXPECT_FALSE(LastRequest().Options & FOS_ALLOWMULTISELECT);
    // A default folder that does not exist is left out; the dialog still opens.
    EXPECT_TRUE(LastRequest().Folder.IsEmpty());
}

TEST_F(Drawerkit_Dialogs, OnlyChosenFilesUnderTheProgramFolderComeBackRelative)
{
    // With game/Binaries as the program folder, slot.sav beneath it becomes "Saves/slot.sav".
    // x.txt in the neighbouring game/Content keeps its full path instead of gaining a "../".
    FPlatformProcess::SetBaseDir(Path("game/Binaries"));
    Write("game/Binaries/Saves/slot.sav", "");
    std::filesystem::create_directories(Native("game/Binaries/Saves"));
    Backend.AnswerPaths({Path("game/Binaries/Saves/slot.sav"), Path("game/Content/x.txt")});
    TArray<FString> Paths;
    ASSERT_TRUE(UDrawerkitBPLibrary::OpenFileMultiSelectDialog(Paths, TEXT(""), TEXT("Saves"), true, TEXT("")));
    EXPECT_EQ(Utf8All(Paths), (Strings{"Saves/slot.sav", Native("game/Content/x.txt")}));
    // A relative default folder is taken from the program folder.
    EXPECT_EQ(Utf8(LastRequest().Folder), Native("game/Binaries/Saves"));
}

// ChosenType counts from 1, so 2 selects "All|*.*", which has no extension to add. Within a filter
// only the first pattern decides: "*.TXT;*.*" adds ".TXT", "*.*;*.txt" adds nothing. A dot at the
// very end, as in "NOTES.", still counts as a bare name, and so does a dot that belongs to a
// folder, as in "dir.d/notes".
TEST_F(Drawerkit_Dialogs, SaveAddsTheChosenFiltersExtensionOnlyToABareName)
{
    const struct
    {
        const TCHAR* FileTypes;
        UINT ChosenType;
        const char* Chosen;
        const char* Expected;
    } Cases[] = {
        {TEXT("Text|*.txt;*.log|All|*.*"), 1, "notes", "notes.txt"},
        {TEXT("Text|*.txt;*.log|All|*.*"), 1, "notes.md", "notes.md"},
        {TEXT("Text|*.txt;*.log|All|*.*"), 2, "notes", "notes"},
        {TEXT("Any|*.*"), 1, "notes", "notes"},
        {TEXT("Any|*.TXT;*.*"), 1, "notes", "notes.TXT"},
        {TEXT("Upper|*.*;*.txt"), 1, "notes", "notes"},
        {TEXT("Mixed|*.Txt"), 1, "NOTES.", "NOTES.Txt"},
        {TEXT("Logs|log"), 1, "notes", "notes.log"},
        // A dialog that does not tell the chosen type counts as the first.
        {TEXT("Text|*.txt"), 0, "notes", "notes.txt"},
        {TEXT(""), 1, "notes", "notes"},
        {TEXT("Text|*.txt"), 1, "dir.d/notes", "dir.d/notes.txt"},
    };
    for (const auto& Case : Cases)
    {
        Backend.AnswerPaths({Path(Case.Chosen)}, Case.ChosenType);
        FString SaveTo = TEXT("unchanged");
        ASSERT_TRUE(UDrawerkitBPLibrary::OpenSaveFileDialog(SaveTo, TEXT("Save"), Path(), TEXT("C:/x/default.txt"),
                                                            Case.FileTypes))
            << Case.Chosen;
        EXPECT_EQ(Utf8(SaveTo), Native(Case.Expected)) << FString(Case.FileTypes).ToUtf8() << " " << Case.Chosen;
        EXPECT_TRUE(LastRequest().bSave);
        // The suggested name loses its folder: "C:/x/default.txt" is passed on as "default.txt".
        EXPECT_EQ(Utf8(LastRequest().FileName), "default.txt");
    }
}

TEST_F(Drawerkit_Dialogs, FoldersEndWithASlashAndTheSingleChoiceIsTheFirst)
{
    Backend.AnswerPaths({Path("one"), FString(), Path("two/")});
    TArray<FString> Folders;
    ASSERT_TRUE(UDrawerkitBPLibrary::OpenFolderMultiSelectDialog(Folders, TEXT("Folders"), FString()));
    // The empty path is dropped, and "two/" does not get a second slash.
    EXPECT_EQ(Utf8All(Folders), (Strings{Native("one") + "/", Native("two") + "/"}));
    EXPECT_TRUE(LastRequest().Options & FOS_PICKFOLDERS);
    EXPECT_TRUE(LastRequest().Options & FOS_ALLOWMULTISELECT);

    Backend.AnswerPaths({Path("first"), Path("second")});
    FString Folder;
    ASSERT_TRUE(UDrawerkitBPLibrary::OpenFolderSelectDialog(Folder, TEXT("Folder"), FString()));
    EXPECT_EQ(Utf8(Folder), Native("first") + "/");
    // The single-folder function also asks for multiple selection and then keeps the first folder.
    EXPECT_TRUE(LastRequest().Options & FOS_ALLOWMULTISELECT);
}

TEST_F(Drawerkit_Dialogs, TheGameWindowOwnsTheDialogWhereThereIsOne)
{
    // Only the address is used, as a window handle that can be recognised again.
    int WindowToken = 0;
    UGameViewportClient* Viewport = NewObject<UGameViewportClient>();
    // A local pointer does not keep the object from garbage collection; the root set does until
    // the end of the test.
    Viewport->AddToRoot();
    // Each row adds one link of the chain from viewport to window to native window. The owner is
    // expected to be null until the chain is complete, and the dialog must open in every row.
    const struct
    {
        const char* Name;
        bool bViewport;
        bool bWindow;
        bool bNativeWindow;
        HWND Owner;
    } Cases[] = {
        {"no viewport", false, false, false, nullptr},
        {"no window", true, false, false, nullptr},
        {"no native window", true, true, false, nullptr},
        {"whole chain", true, true, true, &WindowToken},
    };
    for (const auto& Case : Cases)
    {
        TSharedPtr<SWindow> Window = Case.bWindow ? TSharedPtr<SWindow>(MakeShared<SWindow>()) : nullptr;
        if (Window && Case.bNativeWindow)
        {
            Window->SetNativeWindow(MakeShared<FGenericWindow>(&WindowToken));
        }
        // Window and viewport are set anew for each row, so nothing carries over from the row
        // before.
        Viewport->SetWindow(Window);
        GEngine->GameViewport = Case.bViewport ? Viewport : nullptr;
        Backend.AnswerPaths({Path("x")});
        FString Chosen;
        EXPECT_TRUE(UDrawerkitBPLibrary::OpenFileSelectDialog(Chosen, TEXT(""), FString(), TEXT(""))) << Case.Name;
        EXPECT_EQ(LastRequest().Owner, Case.Owner) << Case.Name;
    }
    // The loop uses EXPECT and not ASSERT, so a failed row still reaches this cleanup. The engine
    // lets go of the viewport before it leaves the root set.
    GEngine->GameViewport = nullptr;
    Viewport->RemoveFromRoot();
}

TEST_F(Drawerkit_Dialogs, WithoutTheEngineTheDialogOpensUnownedAndSaysSo)
{
    UEngine* const Engine = GEngine;
    GEngine = nullptr;
    FLogCapture Log;
    Backend.AnswerPaths({Path("x")});
    FString Chosen;
    const bool bOpened = UDrawerkitBPLibrary::OpenFileSelectDialog(Chosen, TEXT(""), FString(), TEXT(""));
    // The engine is put back before the first check, so neither a failure nor TearDown runs
    // without it.
    GEngine = Engine;
    EXPECT_TRUE(bOpened);
    EXPECT_EQ(LastRequest().Owner, nullptr);
    EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Error,
                             TEXT("DialogManager::GetOSWindowHandle(): GEngine is NULL")));
}

// A plain TEST without the fixture, so no session loads the module here.
TEST(Drawerkit_DialogsUnloaded, WithoutTheModuleEveryDialogFailsWithOneError)
{
    FLogCapture Log;
    FString Single = TEXT("kept");
    TArray<FString> List;
    EXPECT_FALSE(UDrawerkitBPLibrary::OpenFileSelectDialog(Single, TEXT(""), FString(), TEXT("")));
    EXPECT_FALSE(UDrawerkitBPLibrary::OpenFolderMultiSelectDialog(List, TEXT(""), FString()));
    EXPECT_FALSE(UDrawerkitBPLibrary::OpenSaveFileDialog(Single, TEXT(""), FString(), FString(), TEXT("")));
    // Three calls and three errors: one for each dialog.
    EXPECT_EQ(Log.Count(TEXT("DrawerkitLog"), ELogVerbosity::Error,
                        TEXT("Drawerkit does not currently support this platform.")),
              3);
    EXPECT_EQ(Utf8(Single), "kept");
}

// Calls the zenity backend directly, so it needs neither the module nor a scripted backend.
class Drawerkit_DesktopDialogs : public FTempFolderTest
{
protected:
    // A stand-in zenity on PATH that records its arguments and answers as told.
    void InstallZenity(const std::string& Reply, int ExitCode)
    {
        // The script writes each argument it gets on a line of its own in "args", prints Reply
        // unchanged and ends with ExitCode. Reply and the path stand in single quotes, so neither
        // may contain one.
        Write("bin/zenity", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + Native("args") + "'\nprintf '%s' '" + Reply +
                                "'\nexit " + std::to_string(ExitCode) + "\n");
        ASSERT_EQ(chmod(Native("bin/zenity").c_str(), 0755), 0);
        OldPath = getenv("PATH") ? getenv("PATH") : "";
        setenv("PATH", (Native("bin") + ":" + OldPath).c_str(), 1);
    }

    void TearDown() override
    {
        if (!OldPath.empty())
        {
            setenv("PATH", OldPath.c_str(), 1);
        }
        FTempFolderTest::TearDown();
    }

    std::string OldPath;
};

TEST_F(Drawerkit_DesktopDialogs, ZenityGetsEachSettingAsOneArgument)
{
    InstallZenity(Native("a b.txt") + "\n" + Native("c.txt") + "\n", 0);
    FShellDialogRequest Request;
    // A shell would act on the semicolon and the $( ). The title coming back whole in "args" shows
    // that none was involved.
    Request.Title = TEXT("Pick; $(rm -rf /)");
    Request.Options = FOS_ALLOWMULTISELECT;
    Request.Folder = Path("start dir");
    Request.Filters = {{TEXT("Text"), TEXT("*.txt;*.log")}, {TEXT("All"), TEXT("*.*")}};
    Request.FileTypeIndex = 2;
    FZenityShellDialogBackend Zenity;
    const FShellDialogResponse Response = Zenity.Show(Request);
    ASSERT_EQ(Response.Outcome, FShellDialogResponse::EOutcome::Accepted);
    // The answer is split at line breaks only, so the space in "a b.txt" survives.
    EXPECT_EQ(Utf8All(Response.Paths), (Strings{Native("a b.txt"), Native("c.txt")}));
    // The program's answer does not tell a filter, so the index asked for is returned.
    EXPECT_EQ(Response.FileTypeIndex, 2u);
    // The separator is itself a line break, which is why "--separator=" is followed by an empty
    // line. FileTypeIndex 2 moves the second filter, All, to the front, and the semicolon between
    // patterns becomes a space. The slash after the folder marks it as a place to start in and not
    // a file name.
    EXPECT_EQ(Read("args"), "--file-selection\n--title=Pick; $(rm -rf /)\n--multiple\n--separator=\n\n--filename=" +
                                Native("start dir") + "/\n--file-filter=All | *.*\n--file-filter=Text | *.txt *.log\n");
}

TEST_F(Drawerkit_DesktopDialogs, ZenityCancelAndFailureAreTold)
{
    const struct
    {
        // Exit code 1 means the user cancelled; 5 stands for a failure of the program.
        int ExitCode;
        FShellDialogResponse::EOutcome Outcome;
    } Cases[] = {{1, FShellDialogResponse::EOutcome::Cancelled}, {5, FShellDialogResponse::EOutcome::Failed}};
    for (const auto& Case : Cases)
    {
        InstallZenity("", Case.ExitCode);
        FShellDialogRequest Request;
        Request.bSave = true;
        Request.FileName = TEXT("notes.txt");
        FZenityShellDialogBackend Zenity;
        EXPECT_EQ(Zenity.Show(Request).Outcome, Case.Outcome) << Case.ExitCode;
        // The title and filters were left empty, and no argument is passed for them.
        EXPECT_EQ(Read("args"), "--file-selection\n--save\n--confirm-overwrite\n--filename=notes.txt\n");
        // Lets the next round save the real PATH again instead of the changed one.
        setenv("PATH", OldPath.c_str(), 1);
    }
}
