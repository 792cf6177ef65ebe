#include "Async/TaskGraphInterfaces.h"
#include "QuaylinkBPLibrary.h"
#include "QuaylinkTransferTest.h"
#include "TestPeers/TestPeers.h"
#include "UObject/GarbageCollection.h"
#include "UObject/WeakObjectPtr.h"

#include <filesystem>
#include <functional>
#include <pthread.h>

class Quaylink_AsyncNode : public FQuaylinkTransferTest
{
protected:
    // Runs every task posted so far, as the next ticks of the game thread would.
    void RunPostedTasks()
    {
        // Waits for an empty queue and not for a number of events, so a test that expects no event
        // at all can use it too. An event missing after this call was not posted.
        PumpUntil([] { return FGameThreadTaskQueue::NumPending() == 0; });
    }
};

namespace
{
    // One row of the outcome table: a way to produce results on a new node, and what must be seen
    // once the posted tasks have run.
    struct FOutcomeCase
    {
        const char* Name;
        // Makes a node, binds the recorder and plays the worker's part: the result it hands the node.
        std::function<UObject*(UQuaylinkNodeRecorder&)> MakeAndReport;
        // The recorder's lines in the order they fire; empty when the reported code must fire
        // nothing.
        TArray<FString> Events;
        // Whether the node must still be rooted afterwards. True for rows without a final result,
        // where the worker could still report more.
        bool bStillHeld;
    };

    // Returns the node with its own type, so a factory call can be wrapped in place, inside an
    // array initialiser or before a call to the typed jobComplete.
    template <typename NodeType>
    NodeType* Watched(UQuaylinkNodeRecorder& Recorder, NodeType* Node)
    {
        Recorder.Watch(Node);
        return Node;
    }

    // A watched node of each kind whose job needs a connection.
    TArray<UBlueprintAsyncActionBase*> WatchedNodesNeedingAConnection(UQuaylinkNodeRecorder& Recorder)
    {
        const EFTP_ClientDirectoryType Absolute = EFTP_ClientDirectoryType::E_ad;
        return {
            Watched(Recorder, UFTP_ListDirAsyncNode::listAsyncNode(FString())),
            Watched(Recorder, UFTP_ChangeDirAsyncNode::changeWorkingDirectoryAsyncNode(TEXT("sub"))),
            Watched(Recorder,
                    UFTP_DownloadFileAsyncNode::downloadFileAsyncNode(false, TEXT("f"), TEXT("/tmp"), Absolute)),
            Watched(Recorder, UFTP_DownloadDirAsyncNode::downloadDirectoryAsyncNode(TEXT("d"), TEXT("/tmp"),
                                                                                    Absolute, true)),
            Watched(Recorder,
                    UFTP_UploadFileAsyncNode::uploadFileAsyncNode(false, TEXT("/tmp/f"), Absolute, FString())),
            Watched(Recorder, UFTP_RenameAsyncNode::renameFileAsyncNode(TEXT("a"), TEXT("b"))),
            Watched(Recorder, UFTP_DeleteAsyncNode::deleteFileAsyncNode(TEXT("a"))),
            Watched(Recorder, UFTP_CommandAsyncNode::sendFTP_CommandAsyncNode(TEXT("NOOP"), FString())),
        };
    }

    // The final events of those nodes, in the same order, when their jobs never run.
    TArray<FString> FailuresOfUnrunJobs(const FString& Text)
    {
        const FString Quoted = TEXT("'") + Text + TEXT("'");
        return {
            TEXT("OnFail [] ") + Text,
            TEXT("OnFail ") + Text,
            TEXT("OnFail ") + Quoted + TEXT(" 0.00 0.00 0 0.00"),
            TEXT("OnFinish ") + Quoted + TEXT(" 0 0 0 0 '' 0.00"),
            TEXT("OnFail ") + Quoted + TEXT(" 0.00 0.00 0 0.00"),
            TEXT("OnFail ") + Text,
            TEXT("OnFail ") + Text,
            TEXT("OnFinish ") + Text,
        };
    }
}

TEST_F(Quaylink_AsyncNode, EachResultFiresItsEventAndAFinalOneReleasesTheNode)
{
    using Connect = UFTP_ConnectAsyncNode;
    using DownloadFile = UFTP_DownloadFileAsyncNode;
    using DownloadDir = UFTP_DownloadDirAsyncNode;
    // The nodes are not activated here; the lambdas call jobComplete directly, which allows codes
    // and replies that a server would hardly produce on demand. Simple nodes take a success flag.
    // Transfer nodes take a number: for single files 0 fails, 1 is progress and 2 succeeds, while
    // for directories 1 is the walk, 3 is file progress and 2 is the end.
    const FOutcomeCase Cases[] = {
        {"connect success",
         [](auto& R) {
             auto* N = Watched(
                 R, Connect::connectToFTP_ServerAsyncNode(TEXT("h"), 21, TEXT("u"), TEXT("p"), false, true));
             N->jobComplete(TEXT("230 In."), true);
             return N;
         },
         {TEXT("OnSuccess 230 In.")}, false},
        {"connect failure",
         [](auto& R) {
             auto* N = Watched(
                 R, Connect::connectToFTP_ServerAsyncNode(TEXT("h"), 21, TEXT("u"), TEXT("p"), false, true));
             N->jobComplete(TEXT("FTP Client: Ip not found."), false);
             return N;
         },
         {TEXT("OnFail FTP Client: Ip not found.")}, false},
        {"change directory success",
         [](auto& R) {
             auto* N = Watched(R, UFTP_ChangeDirAsyncNode::changeWorkingDirectoryAsyncNode(TEXT("sub")));
             N->jobComplete(TEXT("250 ok"), true);
             return N;
         },
         {TEXT("OnSuccess 250 ok")}, false},
        {"rename failure",
         [](auto& R) {
             auto* N = Watched(R, UFTP_RenameAsyncNode::renameFileAsyncNode(TEXT("a"), TEXT("b")));
             N->jobComplete(TEXT("550 no"), false);
             return N;
         },
         {TEXT("OnFail 550 no")}, false},
        {"delete success",
         [](auto& R) {
             auto* N = Watched(R, UFTP_DeleteAsyncNode::deleteFileAsyncNode(TEXT("a")));
             N->jobComplete(TEXT("250 gone"), true);
             return N;
         },
         {TEXT("OnSuccess 250 gone")}, false},
        {"list success",
         [](auto& R) {
             auto* N = Watched(R, UFTP_ListDirAsyncNode::listAsyncNode(FString()));
             TArray<FString> Lines = {TEXT("a.txt"), TEXT("b.txt")};
             N->jobComplete(FString(), true, Lines);
             // The node keeps its own copy: the worker's buffer may go at once.
             Lines.Reset();
             return N;
         },
         {TEXT("OnSuccess [a.txt|b.txt] ")}, false},
        {"list failure",
         [](auto& R) {
             auto* N = Watched(R, UFTP_ListDirAsyncNode::listAsyncNode(TEXT("x")));
             N->jobComplete(TEXT("550 x"), false, TArray<FString>());
             return N;
         },
         {TEXT("OnFail [] 550 x")}, false},
        {"disconnect",
         [](auto& R) {
             auto* N = Watched(R, UFTP_DisconnectAsyncNode::disconnectFTP_ServerAsncNode());
             // Disconnect has no success flag and a single event, so even an empty reply ends the
             // node. The command node below works the same way.
             N->jobComplete(FString());
             return N;
         },
         {TEXT("OnFinish ")}, false},
        {"command",
         [](auto& R) {
             auto* N = Watched(R, UFTP_CommandAsyncNode::sendFTP_CommandAsyncNode(TEXT("NOOP"), FString()));
             N->jobComplete(TEXT("200 ok"));
             return N;
         },
         {TEXT("OnFinish 200 ok")}, false},
        {"download progress, then success",
         [](auto& R) {
             auto* N = Watched(R, DownloadFile::downloadFileAsyncNode(false, TEXT("f"), TEXT("d"),
                                                                       EFTP_ClientDirectoryType::E_ad));
             // Both results are posted before a task runs. The first must fire without releasing
             // the node, and the second must then fire and release it.
             N->jobComplete(FString(), 1, 1.5f, 0.5f, 25, 4.19f);
             N->jobComplete(FString(), 2, 0.0f, 2.0f, 100, 0.0f);
             return N;
         },
         {TEXT("OnProgress '' 1.50 0.50 25 4.19"), TEXT("OnSuccess '' 0.00 2.00 100 0.00")}, false},
        {"download progress only",
         [](auto& R) {
             auto* N = Watched(R, DownloadFile::downloadFileAsyncNode(false, TEXT("f"), TEXT("d"),
                                                                       EFTP_ClientDirectoryType::E_ad));
             // With code 1 alone the node stays rooted, because a final result is still to come.
             N->jobComplete(FString(), 1, 1.0f, 1.0f, 50, 8.0f);
             return N;
         },
         {TEXT("OnProgress '' 1.00 1.00 50 8.00")}, true},
        {"download code outside the table",
         [](auto& R) {
             auto* N = Watched(R, DownloadFile::downloadFileAsyncNode(false, TEXT("f"), TEXT("d"),
                                                                       EFTP_ClientDirectoryType::E_ad));
             // An unknown code is neither progress nor an end: no event fires and the node stays
             // rooted.
             N->jobComplete(TEXT("odd"), 3, 0.0f, 0.0f, 0, 0.0f);
             return N;
         },
         {}, true},
        {"upload failure",
         [](auto& R) {
             auto* N = Watched(R, UFTP_UploadFileAsyncNode::uploadFileAsyncNode(
                                      false, TEXT("f"), EFTP_ClientDirectoryType::E_ad, FString()));
             N->jobComplete(TEXT("Upload fail"), 0, 0.0f, 1.0f, 50, 0.0f);
             return N;
         },
         {TEXT("OnFail 'Upload fail' 0.00 1.00 50 0.00")}, false},
        {"upload code outside the table",
         [](auto& R) {
             auto* N = Watched(R, UFTP_UploadFileAsyncNode::uploadFileAsyncNode(
                                      false, TEXT("f"), EFTP_ClientDirectoryType::E_ad, FString()));
             N->jobComplete(FString(), -1, 0.0f, 0.0f, 0, 0.0f);
             return N;
         },
         {}, true},
        {"directory walked, file progress, finished",
         [](auto& R) {
             auto* N = Watched(R, DownloadDir::downloadDirectoryAsyncNode(TEXT("top"), TEXT("d"),
                                                                           EFTP_ClientDirectoryType::E_ad, true));
             N->jobComplete(FString(), 1, 2, 0, 0, 0, TEXT("top"), 0.0f);
             // Code 3 is larger than the final code 2 but is still only progress, so finality
             // cannot be tested by comparing sizes.
             N->jobComplete(FString(), 3, 2, 1, 50, 100, TEXT("top/a"), 0.0f);
             N->jobComplete(TEXT("e"), 2, 2, 1, 50, 0, FString(), 0.0f);
             return N;
         },
         {TEXT("OnDetermineData '' 2 0 0 0 'top' 0.00"), TEXT("OnFileProgress '' 2 1 50 100 'top/a' 0.00"),
          TEXT("OnFinish 'e' 2 1 50 0 '' 0.00")},
         false},
        {"directory code outside the table",
         [](auto& R) {
             auto* N = Watched(R, DownloadDir::downloadDirectoryAsyncNode(TEXT("top"), TEXT("d"),
                                                                           EFTP_ClientDirectoryType::E_ad, true));
             // For a directory 0 lies outside the table, although the same number means failure
             // for a single file.
             N->jobComplete(FString(), 0, 2, 0, 0, 0, TEXT("top"), 0.0f);
             return N;
         },
         {}, true},
    };
    // Weak pointers do not keep the nodes alive and can tell later whether the collector took
    // them. The held nodes are rooted, so plain pointers to them stay valid through the
    // collection.
    TArray<TWeakObjectPtr<UObject>> Released;
    TArray<UObject*> Held;
    for (const FOutcomeCase& Case : Cases)
    {
        Nodes->Events.Reset();
        UObject* Node = Case.MakeAndReport(*Nodes);
        // This check and the next come before any posted task has run. jobComplete must only post
        // its work, without firing an event or unrooting the node on the spot.
        EXPECT_TRUE(Node->IsRooted()) << Case.Name << ": the worker's results are still on their way";
        EXPECT_TRUE(Nodes->Events.IsEmpty()) << Case.Name << ": events fire on the game thread's next tick";
        RunPostedTasks();
        EXPECT_EQ(Nodes->Events, Case.Events) << Case.Name;
        // The plain pointer can still be used after a release, as the test does not collect
        // garbage until the loop has ended.
        EXPECT_EQ(Node->IsRooted(), Case.bStillHeld) << Case.Name;
        if (Case.bStillHeld)
        {
            Held.Add(Node);
        }
        else
        {
            Released.Add(Node);
        }
    }
    EXPECT_TRUE(Events().IsEmpty()) << "a node's result does not reach the library's events";

    // One collection serves the whole table: nodes that got a final result must be gone, and the
    // held ones must have survived it.
    CollectGarbage();
    for (const TWeakObjectPtr<UObject>& Node : Released)
    {
        EXPECT_FALSE(Node.IsValid()) << "a released node is the collector's";
    }
    for (UObject* Node : Held)
    {
        EXPECT_TRUE(Node->IsValidLowLevel());
        // Nothing else will release these nodes, so without this they would stay in memory through
        // the tests that follow.
        Node->RemoveFromRoot();
    }
}

TEST_F(Quaylink_AsyncNode, FileProgressCarriesTheCountsOfTheReportBeforeIt)
{
    UFTP_DownloadDirAsyncNode* Node = UFTP_DownloadDirAsyncNode::downloadDirectoryAsyncNode(
        TEXT("top"), TEXT("d"), EFTP_ClientDirectoryType::E_ad, true);
    Nodes->Watch(Node);
    // Seven calls are made before any task runs, and six of them fire. Each event has to show the
    // state at its own place in the sequence; reading the node's latest values when the tasks run
    // would put "top/b.bin" into every file progress.
    Node->jobComplete(FString(), 1, 1, 0, 0, 0, TEXT("top/sub"), 0.0f);
    Node->jobComplete(FString(), 1, 3, 0, 0, 0, TEXT("top"), 0.0f);
    // This call passes just two values, 40 and 2.5. The rest comes from the report before it: the
    // counts 3, 0 and 0 and the name "top", giving "3 0 0 40 'top' 2.50".
    Node->jobCompleteFile(40, 2.5f);
    Node->jobComplete(FString(), 3, 3, 1, 33, 100, TEXT("top/a.bin"), 0.0f);
    Node->jobCompleteFile(10, 1.0f);
    // A code outside the table fires nothing, but its values are still what the next file progress carries.
    Node->jobComplete(TEXT("ignored"), 9, 3, 2, 66, 0, TEXT("top/b.bin"), 0.0f);
    // Takes 3, 2, 66 and "top/b.bin" from the report with code 9, but not its message: the
    // expected line has empty quotes where "ignored" would stand.
    Node->jobCompleteFile(70, 3.0f);
    RunPostedTasks();
    const TArray<FString> Expected = {
        TEXT("OnDetermineData '' 1 0 0 0 'top/sub' 0.00"), TEXT("OnDetermineData '' 3 0 0 0 'top' 0.00"),
        TEXT("OnFileProgress '' 3 0 0 40 'top' 2.50"),    TEXT("OnFileProgress '' 3 1 33 100 'top/a.bin' 0.00"),
        TEXT("OnFileProgress '' 3 1 33 10 'top/a.bin' 1.00"), TEXT("OnFileProgress '' 3 2 66 70 'top/b.bin' 3.00"),
    };
    EXPECT_EQ(Nodes->Events, Expected);
    EXPECT_TRUE(Node->IsRooted()) << "progress is never final";
    // No final result was reported, so the test has to release the node itself.
    Node->RemoveFromRoot();
}

TEST_F(Quaylink_AsyncNode, ANodeNeverActivatedStaysHeldUntilItIsDestroyed)
{
    UFTP_ChangeDirAsyncNode* Node = UFTP_ChangeDirAsyncNode::changeWorkingDirectoryAsyncNode(TEXT("sub"));
    Nodes->Watch(Node);
    EXPECT_EQ(Node->GetOuter(), static_cast<UObject*>(GetTransientPackage()));
    // The job points back at its node through the field for its own kind, while the connect field
    // stays null.
    EXPECT_EQ(Node->job.changeDirNode, Node);
    EXPECT_EQ(Node->job.connectNode, nullptr);
    RunPostedTasks();
    // No event has released the node, so being rooted is what carries it through this collection.
    CollectGarbage();
    EXPECT_TRUE(Node->IsValidLowLevel());
    EXPECT_TRUE(Node->IsRooted());
    EXPECT_TRUE(Nodes->Events.IsEmpty());
    // Destruction lets go of the root set first.
    Node->ConditionalBeginDestroy();
    EXPECT_FALSE(Node->IsRooted());
}

TEST_F(Quaylink_AsyncNode, NodesWhoseJobIsDroppedForWantOfAConnectionFailWithNotConnected)
{
    // The library's worker has no session open: a disconnect then runs and reports an empty reply.
    UFTP_DisconnectAsyncNode* Disconnect = UFTP_DisconnectAsyncNode::disconnectFTP_ServerAsncNode();
    Nodes->Watch(Disconnect);
    Disconnect->Activate();
    ASSERT_TRUE(WaitForNodeEvents(1));
    ASSERT_EQ(Nodes->Events[0], FString(TEXT("OnFinish "))) << "an earlier test left a session open";

    const TArray<UBlueprintAsyncActionBase*> Dropped = WatchedNodesNeedingAConnection(*Nodes);
    for (UBlueprintAsyncActionBase* Node : Dropped)
    {
        Node->Activate();
    }
    TArray<FString> Expected = {TEXT("OnFinish ")};
    Expected.Append(FailuresOfUnrunJobs(TEXT("Not connected.")));
    ASSERT_TRUE(WaitForNodeEvents(Expected.Num()));
    EXPECT_EQ(Nodes->Events, Expected);
    EXPECT_FALSE(Disconnect->IsRooted());
    for (UBlueprintAsyncActionBase* Node : Dropped)
    {
        EXPECT_FALSE(Node->IsRooted()) << Node->GetClass()->GetName().ToUtf8();
    }
    EXPECT_TRUE(Events().IsEmpty()) << "the library's events stay silent for a dropped job";
    EXPECT_EQ(Log.Count(TEXT("LogTemp"), ELogVerbosity::Error, TEXT("FTP Client: Not connected.")), 8);
}

TEST_F(Quaylink_AsyncNode, WithoutAWorkerThreadNothingIsQueuedAndEveryNodeFailsAtOnce)
{
    // The platform refuses the library its thread: while it is made, a new thread's stack is too large to map.
    pthread_attr_t Saved;
    pthread_attr_t Huge;
    ASSERT_EQ(pthread_getattr_default_np(&Saved), 0);
    pthread_attr_init(&Huge);
    pthread_attr_setstacksize(&Huge, size_t(1) << 46);
    ASSERT_EQ(pthread_setattr_default_np(&Huge), 0);
    UQuaylinkBPLibrary* Threadless = NewObject<UQuaylinkBPLibrary>();
    pthread_setattr_default_np(&Saved);
    pthread_attr_destroy(&Huge);
    pthread_attr_destroy(&Saved);
    Threadless->AddToRoot();
    // The library made last is the one that scripts and nodes use, until the test gives the old one back.
    struct FRestore
    {
        UQuaylinkBPLibrary* Library;
        UQuaylinkBPLibrary* Threadless;
        ~FRestore()
        {
            UQuaylinkBPLibrary::FTPClientBPLibrary = Library;
            Threadless->RemoveFromRoot();
        }
    } Restore{Library, Threadless};
    ASSERT_EQ(UQuaylinkBPLibrary::getFTP_ClientTarget(), Threadless);
    EXPECT_TRUE(
        Log.Contains(TEXT("LogTemp"), ELogVerbosity::Error, TEXT("FTP Client: Can't start the worker thread.")));

    EXPECT_EQ(UQuaylinkBPLibrary::connectToFTP_Server(TEXT("127.0.0.1"), 21, TEXT("u"), TEXT("p"), true, true),
              Threadless);
    EXPECT_EQ(UQuaylinkBPLibrary::list(FString()), Threadless);
    EXPECT_EQ(UQuaylinkBPLibrary::disconnectFTP_Server(), Threadless);

    TArray<UBlueprintAsyncActionBase*> Unrun = {
        Watched(*Nodes, UFTP_ConnectAsyncNode::connectToFTP_ServerAsyncNode(TEXT("127.0.0.1"), 21, TEXT("u"),
                                                                            TEXT("p"), true, true)),
        Watched(*Nodes, UFTP_DisconnectAsyncNode::disconnectFTP_ServerAsncNode()),
    };
    Unrun.Append(WatchedNodesNeedingAConnection(*Nodes));
    for (UBlueprintAsyncActionBase* Node : Unrun)
    {
        Node->Activate();
    }
    TArray<FString> Expected = {TEXT("OnFail No worker thread."), TEXT("OnFinish No worker thread.")};
    Expected.Append(FailuresOfUnrunJobs(TEXT("No worker thread.")));
    ASSERT_TRUE(WaitForNodeEvents(Expected.Num()));
    EXPECT_EQ(Nodes->Events, Expected);
    for (UBlueprintAsyncActionBase* Node : Unrun)
    {
        EXPECT_FALSE(Node->IsRooted()) << Node->GetClass()->GetName().ToUtf8();
    }
    EXPECT_EQ(Log.Count(TEXT("LogTemp"), ELogVerbosity::Error, TEXT("FTP Client: No worker thread.")), 13);
}

TEST_F(Quaylink_AsyncNode, NodesWorkARealServerInTheOrderQueued)
{
    const struct
    {
        EFtpServer Server;
        EPeerFamily Family;
    } Cases[] = {{EFtpServer::Vsftpd, EPeerFamily::IPv4}, {EFtpServer::Pyftpdlib, EPeerFamily::IPv6}};
    for (const auto& Case : Cases)
    {
        std::string Error;
        FFtpServerPeer* Peer = FTestPeers::Ftp(Case.Server, Case.Family, Error);
        ASSERT_NE(Peer, nullptr) << Error;
        const std::string Name = Peer->Name() + " on " + Peer->Host();
        Peer->MakeFolder("nodes");
        Peer->WriteFile("nodes/old.txt", "content");
        Nodes->Events.Reset();
        Recorder->Events.Reset();

        const FString Host = FString::FromUtf8(Peer->Host());
        const FString User = FString::FromUtf8(Peer->User());
        TArray<UBlueprintAsyncActionBase*> Queued = {
            Watched(*Nodes, UFTP_ConnectAsyncNode::connectToFTP_ServerAsyncNode(Host, Peer->Port(), TEXT("ftptest"),
                                                                                TEXT("wrong"), true, true)),
            Watched(*Nodes, UFTP_ConnectAsyncNode::connectToFTP_ServerAsyncNode(Host, Peer->Port(), User,
                                                                                TEXT("ftppass"), true, false)),
            Watched(*Nodes, UFTP_ChangeDirAsyncNode::changeWorkingDirectoryAsyncNode(TEXT("nodes"))),
            Watched(*Nodes, UFTP_ListDirAsyncNode::listAsyncNode(FString())),
            Watched(*Nodes, UFTP_RenameAsyncNode::renameFileAsyncNode(TEXT("old.txt"), TEXT("new.txt"))),
            Watched(*Nodes, UFTP_RenameAsyncNode::renameFileAsyncNode(TEXT("old.txt"), TEXT("again.txt"))),
            Watched(*Nodes, UFTP_CommandAsyncNode::sendFTP_CommandAsyncNode(TEXT("PWD"), FString())),
            Watched(*Nodes, UFTP_DeleteAsyncNode::deleteFileAsyncNode(TEXT("new.txt"))),
            Watched(*Nodes, UFTP_DeleteAsyncNode::deleteFileAsyncNode(TEXT("new.txt"))),
            Watched(*Nodes, UFTP_ChangeDirAsyncNode::changeWorkingDirectoryAsyncNode(TEXT("missing"))),
            Watched(*Nodes, UFTP_DisconnectAsyncNode::disconnectFTP_ServerAsncNode()),
        };
        for (UBlueprintAsyncActionBase* Node : Queued)
        {
            Node->Activate();
        }
        const TCHAR* const Starts[] = {
            TEXT("OnFail 530 "),    TEXT("OnSuccess 230 "), TEXT("OnSuccess 250 "), TEXT("OnSuccess ["),
            TEXT("OnSuccess 250 "), TEXT("OnFail 550 "),    TEXT("OnFinish 257 \"/nodes\""), TEXT("OnSuccess 250 "),
            TEXT("OnFail 550 "),    TEXT("OnFail 550 "),    TEXT("OnFinish 221"),
        };
        ASSERT_TRUE(WaitForNodeEvents(UE_ARRAY_COUNT(Starts), 40.0)) << Name;
        for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(Starts)); ++Index)
        {
            EXPECT_TRUE(Nodes->Events[Index].StartsWith(Starts[Index]))
                << Name << ": " << Nodes->Events[Index].ToUtf8() << " is not " << FString(Starts[Index]).ToUtf8();
        }
        EXPECT_TRUE(Nodes->Events[3].Contains(TEXT("old.txt"))) << Name << ": " << Nodes->Events[3].ToUtf8();
        EXPECT_TRUE(Nodes->Events[3].EndsWith(TEXT("] "))) << Name << ": a listing's message is empty";
        for (UBlueprintAsyncActionBase* Node : Queued)
        {
            EXPECT_FALSE(Node->IsRooted()) << Name << ": " << Node->GetClass()->GetName().ToUtf8();
        }
        // The library's events hear the nodes' jobs as well.
        EXPECT_TRUE(Recorder->Events.Contains(TEXT("status false 0 FTP connection closed."))) << Name;
        const auto IsRename = [](const FString& Line) { return Line.StartsWith(TEXT("rename")); };
        EXPECT_EQ(Recorder->Events.FilterByPredicate(IsRename).Num(), 2) << Name;
        EXPECT_TRUE(std::filesystem::exists(Peer->Root() / "nodes")) << Name;
        EXPECT_FALSE(std::filesystem::exists(Peer->Root() / "nodes/new.txt")) << Name;
    }
}

TEST_F(Quaylink_AsyncNode, AConnectNodeClosesTheOpenSessionSoLaterNodesWorkOnTheNewOne)
{
    std::string Error;
    FFtpServerPeer* First = FTestPeers::Ftp(EFtpServer::Pyftpdlib, EPeerFamily::IPv4, Error);
    ASSERT_NE(First, nullptr) << Error;
    FFtpServerPeer* Second = FTestPeers::Ftp(EFtpServer::Vsftpd, EPeerFamily::IPv4, Error);
    ASSERT_NE(Second, nullptr) << Error;
    First->MakeFolder("only-on-first");
    Second->MakeFolder("only-on-second");

    TArray<UBlueprintAsyncActionBase*> Queued = {
        Watched(*Nodes, UFTP_ConnectAsyncNode::connectToFTP_ServerAsyncNode(TEXT("127.0.0.1"), First->Port(),
                                                                            TEXT("ftptest"), TEXT("ftppass"), false,
                                                                            false)),
        Watched(*Nodes, UFTP_ConnectAsyncNode::connectToFTP_ServerAsyncNode(TEXT("127.0.0.1"), Second->Port(),
                                                                            FString::FromUtf8(Second->User()),
                                                                            TEXT("ftppass"), false,
                                                                            false)),
        Watched(*Nodes, UFTP_ChangeDirAsyncNode::changeWorkingDirectoryAsyncNode(TEXT("only-on-second"))),
        Watched(*Nodes, UFTP_ChangeDirAsyncNode::changeWorkingDirectoryAsyncNode(TEXT("/only-on-first"))),
        Watched(*Nodes, UFTP_DisconnectAsyncNode::disconnectFTP_ServerAsncNode()),
    };
    for (UBlueprintAsyncActionBase* Node : Queued)
    {
        Node->Activate();
    }
    ASSERT_TRUE(WaitForNodeEvents(5, 30.0));
    EXPECT_TRUE(Nodes->Events[0].StartsWith(TEXT("OnSuccess 230 "))) << Nodes->Events[0].ToUtf8();
    EXPECT_TRUE(Nodes->Events[1].StartsWith(TEXT("OnSuccess 230 "))) << Nodes->Events[1].ToUtf8();
    EXPECT_TRUE(Nodes->Events[2].StartsWith(TEXT("OnSuccess 250 "))) << Nodes->Events[2].ToUtf8();
    EXPECT_TRUE(Nodes->Events[3].StartsWith(TEXT("OnFail 550 "))) << Nodes->Events[3].ToUtf8();
    EXPECT_TRUE(Nodes->Events[4].StartsWith(TEXT("OnFinish 221"))) << Nodes->Events[4].ToUtf8();
    // The first session's close comes between the two logins.
    ASSERT_GE(Events().Num(), 3);
    EXPECT_TRUE(Events()[0].StartsWith(TEXT("connection true 230 ")));
    EXPECT_EQ(Events()[1], FString(TEXT("status false 0 FTP connection closed.")));
    EXPECT_TRUE(Events()[2].StartsWith(TEXT("connection true 230 ")));
}

TEST_F(Quaylink_AsyncNode, ADirectoryDownloadNodeReportsTheWalkEachFileAndTheEnd)
{
    std::string Error;
    FFtpServerPeer* Peer = FTestPeers::Ftp(EFtpServer::Vsftpd, EPeerFamily::IPv4, Error);
    ASSERT_NE(Peer, nullptr) << Error;
    Peer->WriteFile("tree/a.bin", std::string(3000, 'a'));
    Peer->WriteFile("tree/empty.txt", "");
    Peer->WriteFile("tree/sub/b.bin", "bbbbb");
    ASSERT_FALSE(Local().empty());
    const FString Target = LocalText();

    TArray<UBlueprintAsyncActionBase*> Queued = {
        Watched(*Nodes, UFTP_ConnectAsyncNode::connectToFTP_ServerAsyncNode(TEXT("127.0.0.1"), Peer->Port(),
                                                                            FString::FromUtf8(Peer->User()), TEXT("ftppass"), false,
                                                                            false)),
        Watched(*Nodes, UFTP_DownloadDirAsyncNode::downloadDirectoryAsyncNode(TEXT("tree"), Target,
                                                                              EFTP_ClientDirectoryType::E_ad, true)),
        Watched(*Nodes, UFTP_DisconnectAsyncNode::disconnectFTP_ServerAsncNode()),
    };
    for (UBlueprintAsyncActionBase* Node : Queued)
    {
        Node->Activate();
    }
    const TArray<FString> Expected = {
        TEXT("OnSuccess 230 Login successful.\r\n"),
        // The subfolder's walk ends first; the top folder's report carries the total.
        TEXT("OnDetermineData '' 2 0 0 0 'tree/sub' 0.00"),
        TEXT("OnDetermineData '' 2 0 0 0 'tree' 0.00"),
        TEXT("OnFileProgress '' 2 1 50 100 'tree/a.bin' 0.00"),
        TEXT("OnFileProgress '' 2 2 100 100 'tree/sub/b.bin' 0.00"),
        TEXT("OnFileProgress '' 2 2 100 0 'tree/sub/b.bin' 0.00"),
        TEXT("OnFinish '' 2 2 100 0 '' 0.00"),
        TEXT("OnFinish 221 Goodbye.\r\n"),
    };
    ASSERT_TRUE(WaitForNodeEvents(Expected.Num()));
    EXPECT_EQ(Nodes->Events, Expected);
    for (UBlueprintAsyncActionBase* Node : Queued)
    {
        EXPECT_FALSE(Node->IsRooted()) << Node->GetClass()->GetName().ToUtf8();
    }
    EXPECT_EQ(ReadFile(Local("a.bin")), std::string(3000, 'a'));
    EXPECT_EQ(ReadFile(Local("sub/b.bin")), "bbbbb");
    EXPECT_TRUE(std::filesystem::exists(Local("empty.txt")));
}

TEST_F(Quaylink_AsyncNode, ATransferWithNothingLeftToResumeGivesItsNodeOneFinalEventOnly)
{
    std::string Error;
    FFtpServerPeer* Peer = FTestPeers::Ftp(EFtpServer::Pyftpdlib, EPeerFamily::IPv4, Error);
    ASSERT_NE(Peer, nullptr) << Error;
    Peer->WriteFile("resume/whole.bin", "0123456789");
    ASSERT_FALSE(Local().empty());
    // Both sides hold the same ten bytes, so resuming has nothing to send in either direction.
    WriteLocal("whole.bin", "0123456789");
    const FString Target = LocalText();
    const FString LocalFile = LocalText("whole.bin");
    const EFTP_ClientDirectoryType Absolute = EFTP_ClientDirectoryType::E_ad;

    // The first argument of both transfer nodes asks for resuming. The download and the upload use
    // the same pair of files, so their different outcomes come from the direction alone.
    TArray<UBlueprintAsyncActionBase*> Queued = {
        Watched(*Nodes, UFTP_ConnectAsyncNode::connectToFTP_ServerAsyncNode(TEXT("127.0.0.1"), Peer->Port(),
                                                                            TEXT("ftptest"), TEXT("ftppass"), false,
                                                                            false)),
        Watched(*Nodes, UFTP_DownloadFileAsyncNode::downloadFileAsyncNode(true, TEXT("resume/whole.bin"), Target,
                                                                          Absolute)),
        Watched(*Nodes, UFTP_UploadFileAsyncNode::uploadFileAsyncNode(true, LocalFile, Absolute, TEXT("resume/"))),
        Watched(*Nodes, UFTP_DisconnectAsyncNode::disconnectFTP_ServerAsncNode()),
    };
    for (UBlueprintAsyncActionBase* Node : Queued)
    {
        Node->Activate();
    }
    ASSERT_TRUE(WaitForNodeEvents(4));
    EXPECT_TRUE(Nodes->Events[0].StartsWith(TEXT("OnSuccess 230 "))) << Nodes->Events[0].ToUtf8();
    // An already complete download counts as success and reports 100, even though no data moved.
    // The upload in the same situation counts as a failure and reports 0.
    EXPECT_EQ(Nodes->Events[1],
              FString(TEXT("OnSuccess 'Download aborted. Looks like the file already exists completely' 0.00 0.00 "
                           "100 0.00")));
    EXPECT_EQ(Nodes->Events[2],
              FString(TEXT("OnFail 'Abort, file on the server has the same size or is bigger.' 0.00 0.00 0 0.00")));
    EXPECT_TRUE(Nodes->Events[3].StartsWith(TEXT("OnFinish 221"))) << Nodes->Events[3].ToUtf8();
    // The disconnect is queued last, so a further event from either transfer would have pushed its
    // line back or raised this count.
    EXPECT_EQ(Nodes->Events.Num(), 4) << "nothing follows a node's final event";
    for (UBlueprintAsyncActionBase* Node : Queued)
    {
        EXPECT_FALSE(Node->IsRooted()) << Node->GetClass()->GetName().ToUtf8();
    }
}
