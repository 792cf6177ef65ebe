#include "Misc/Paths.h"
#include "QuaylinkTransferTest.h"
#include "TestPeers/TestPeers.h"

#include <cstring>
#include <filesystem>

namespace
{
    struct FPeerCase
    {
        EFtpServer Server;
        EPeerFamily Family;
    };

    // Every server over IPv4, and over ::1 those whose passive mode then has to be EPSV.
    const FPeerCase EveryServer[] = {
        {EFtpServer::Vsftpd, EPeerFamily::IPv4},   {EFtpServer::Vsftpd, EPeerFamily::IPv6},
        {EFtpServer::Pyftpdlib, EPeerFamily::IPv4}, {EFtpServer::Pyftpdlib, EPeerFamily::IPv6},
        {EFtpServer::PureFtpd, EPeerFamily::IPv4},  {EFtpServer::PureFtpd, EPeerFamily::IPv6},
        {EFtpServer::Proftpd, EPeerFamily::IPv4},
    };
}

class Quaylink_RealServerTransfer : public FQuaylinkTransferTest
{
protected:
    FFtpServerPeer* Start(const FPeerCase& Case, std::string& OutName)
    {
        std::string Error;
        FFtpServerPeer* Peer = FTestPeers::Ftp(Case.Server, Case.Family, Error);
        EXPECT_NE(Peer, nullptr) << Error;
        if (Peer != nullptr)
        {
            OutName = Peer->Name() + " on " + Peer->Host();
            RestartWorker();
            Nodes->Events.Reset();
            Queue(ConnectJob(Peer->Host(), Peer->Port(), FString::FromUtf8(Peer->User())));
        }
        return Peer;
    }
};

TEST_F(Quaylink_RealServerTransfer, ResumesDownloadsAndUploadsToTheServersBytes)
{
    // 3145745 bytes. The odd 17 keep the size from being a whole number of mebibytes, so a last
    // block that is lost or padded shows in the checksum.
    const std::string Data = Pattern(3 * 1048576 + 17);
    for (const FPeerCase& Case : EveryServer)
    {
        std::string Name;
        FFtpServerPeer* Peer = Start(Case, Name);
        ASSERT_NE(Peer, nullptr);
        // The same server appears once for each family, and without the digit the second run would
        // find the first one's finished downloads.
        const std::string Scratch = Peer->Name() + (Case.Family == EPeerFamily::IPv6 ? "6" : "4");
        Peer->WriteFile("sub/data.bin", Data);
        Peer->MakeFolder("up");
        // The server holds the first mebibyte of the file, which the appending upload has to
        // complete.
        Peer->WriteFile("up/part.bin", Data.substr(0, 1048576));
        // The same first mebibyte on the local side, as the start for the resumed download.
        WriteLocal(Scratch + "/dl/data.bin", Data.substr(0, 1048576));
        WriteLocal(Scratch + "/src/part.bin", Data);
        // The folder exists but is empty, so a download that may resume finds no file to continue.
        std::filesystem::create_directories(Local(Scratch + "/fresh"));

        const FString Dl = LocalText(Scratch + "/dl");
        Queue(Download(TEXT("sub/data.bin"), Dl, true));
        // Now as long as the server's file: nothing is left to fetch.
        Queue(Download(TEXT("sub/data.bin"), Dl, true));
        // Nothing to resume: the whole file, without REST.
        Queue(Download(TEXT("sub/data.bin"), LocalText(Scratch + "/fresh/"), true));
        // Sends the file that the first download completed, so it has to be queued after it.
        // Without the resume flag the upload replaces the file with STOR.
        Queue(Upload(LocalText(Scratch + "/dl/data.bin"), TEXT("up/"), false));
        // APPE adds to the end of what the server has, so only the missing 2097169 bytes may be
        // sent. Sending the whole file would leave 4194321 bytes there.
        Queue(Upload(LocalText(Scratch + "/src/part.bin"), TEXT("up/"), true));
        // Four events stand for two uploads, as each reports its end twice. These are the last
        // jobs, so the downloads are over by then too.
        ASSERT_TRUE(PumpUntil([this] { return EventsStarting(TEXT("upload true")).Num() >= 4; }, 60.0)) << Name;

        const std::string Expected = Md5Of(Peer->Root() / "sub/data.bin");
        EXPECT_EQ(Md5Of(Local(Scratch + "/dl/data.bin")), Expected) << Name;
        EXPECT_EQ(Md5Of(Local(Scratch + "/fresh/data.bin")), Expected) << Name;
        EXPECT_EQ(Md5Of(Peer->Root() / "up/data.bin"), Expected) << Name << ": STOR";
        EXPECT_EQ(Md5Of(Peer->Root() / "up/part.bin"), Expected) << Name << ": APPE";
        EXPECT_EQ(Log.CountContaining(TEXT("FTP Client:> REST 1048576\r\n")), 1) << Name;
        // The download that is already complete still sends REST, with the full 3145745 as its
        // offset.
        EXPECT_EQ(Log.CountContaining(FString::Printf(TEXT("FTP Client:> REST %lld\r\n"), int64(Data.size()))), 1)
            << Name;
        // Two in total, which proves that the download into the empty folder sent none.
        EXPECT_EQ(Log.CountContaining(TEXT("FTP Client:> REST ")), 2) << Name;
        EXPECT_EQ(Log.CountContaining(TEXT("FTP Client:> STOR up/data.bin")), 1) << Name;
        EXPECT_EQ(Log.CountContaining(TEXT("FTP Client:> APPE up/part.bin")), 1) << Name;
        // Three downloads and two uploads ask for one data connection each, including the download
        // with nothing left to fetch.
        EXPECT_EQ(Log.CountContaining(Case.Family == EPeerFamily::IPv6 ? TEXT("FTP Client:> EPSV")
                                                                       : TEXT("FTP Client:> PASV")),
                  5)
            << Name;

        // 3145745 / 1048576 is about 3.0000162, which %g prints with six digits as 3.00002. It
        // goes through float first so that the rounding matches the events' value.
        const FString Megabytes = FString::Printf(TEXT("%g"), float(double(Data.size()) / 1048576.0));
        const TArray<FString> Ends = EventsStarting(TEXT("download true"));
        // Three downloads give four successful reports. The one made of zeros belongs to the file
        // that was already complete, which counts as a success although nothing was moved.
        ASSERT_EQ(Ends.Num(), 4) << Name;
        EXPECT_EQ(Ends[0], TEXT("download true 0 ") + Megabytes + TEXT(" 100 0")) << Name;
        EXPECT_EQ(Ends[1], FString(TEXT("download true 0 0 0 0"))) << Name << ": already complete";
        EXPECT_EQ(Ends[2], TEXT("download true 0 ") + Megabytes + TEXT(" 100 0")) << Name;
        EXPECT_EQ(Ends[3], TEXT("download true 0 ") + Megabytes + TEXT(" 100 0")) << Name;
        // One status in the whole round: the note about the complete file. Any other trouble would
        // add a line and fail the comparison.
        EXPECT_EQ(EventsStarting(TEXT("status")),
                  TArray<FString>({TEXT("status false 0 FTP Client Download: Download aborted. Looks like the file "
                                        "already exists completely: ") +
                                   LocalText(Scratch + "/dl/data.bin")}))
            << Name;
        // Each upload ends twice: the send loop's last report, then the outcome.
        const TArray<FString> Uploads = EventsStarting(TEXT("upload true"));
        ASSERT_EQ(Uploads.Num(), 4) << Name;
        for (const FString& End : Uploads)
        {
            // The last number is left open, because the send loop's report may carry a value there
            // that changes from run to run.
            EXPECT_TRUE(End.StartsWith(TEXT("upload true 0 ") + Megabytes + TEXT(" 100 ")))
                << Name << ": " << End.ToUtf8();
        }
        EXPECT_EQ(Uploads[1], TEXT("upload true 0 ") + Megabytes + TEXT(" 100 0")) << Name;
    }
}

TEST_F(Quaylink_RealServerTransfer, DownloadsATreeOfNestedFoldersAndEmptyFiles)
{
    // The empty files and the folder levels are the point here: a file without data still has to
    // be created, and every level has to be entered.
    const std::vector<std::pair<std::string, std::string>> Files = {
        {"nested/a.txt", "alpha"},          {"nested/empty.txt", ""},
        {"nested/d1/b.bin", Pattern(70000)}, {"nested/d1/d2/c.txt", "gamma"},
        {"nested/d1/d2/none", ""},
    };
    for (const FPeerCase& Case : EveryServer)
    {
        // One family is enough for the folder walk, so each server runs once and its name alone
        // can serve as the target folder.
        if (Case.Family == EPeerFamily::IPv6)
        {
            continue;
        }
        std::string Name;
        FFtpServerPeer* Peer = Start(Case, Name);
        ASSERT_NE(Peer, nullptr);
        for (const auto& [Path, Content] : Files)
        {
            Peer->WriteFile(Path, Content);
        }
        // An empty folder holds no file that would cause it to be created, so it is made here and
        // checked separately below.
        Peer->MakeFolder("nested/hollow");
        const std::string Target = Peer->Name() + "/copy";
        std::filesystem::create_directories(Local(Target));
        Queue(Tree(TEXT("nested"), LocalText(Target), true));
        // Folder downloads announce their end through Nodes, not through the recorder that
        // WaitForEvents and EventsStarting serve in the other tests.
        ASSERT_TRUE(PumpUntil([this] { return Nodes->Events.ContainsByPredicate([](const FString& Line) {
            return Line.StartsWith(TEXT("OnFinish"));
        }); }, 60.0)) << Name;

        EXPECT_EQ(Nodes->Events.Last(), FString(TEXT("OnFinish '' 3 3 100 0 '' 0.00"))) << Name;
        for (const auto& [Path, Content] : Files)
        {
            // The contents of the folder land directly in the target, without its name:
            // nested/d1/b.bin becomes copy/d1/b.bin.
            const std::filesystem::path Copy = Local(Target) / std::filesystem::path(Path).lexically_relative("nested");
            // Checked apart from the content, since for an empty file the content alone may not
            // tell an empty copy from a missing one.
            EXPECT_TRUE(std::filesystem::is_regular_file(Copy)) << Name << ": " << Path;
            EXPECT_EQ(ReadFile(Copy), Content) << Name << ": " << Path;
        }
        EXPECT_TRUE(std::filesystem::is_directory(Local(Target) / "hollow")) << Name;
        // Each level reports once, the deepest first, and the top one last with every file counted.
        const TArray<FString> Walked = Nodes->Events.FilterByPredicate(
            [](const FString& Line) { return Line.StartsWith(TEXT("OnDetermineData")); });
        // Four levels: nested, d1, d2 and hollow. The empty folder reports as well.
        ASSERT_EQ(Walked.Num(), 4) << Name;
        EXPECT_EQ(Walked.Last(), FString(TEXT("OnDetermineData '' 3 0 0 0 'nested' 0.00"))) << Name;
    }
}

TEST_F(Quaylink_RealServerTransfer, ATreeOfTheRootFolderFetchesTheRootsFilesWhereverTheWorkingFolderIs)
{
    std::string Name;
    FFtpServerPeer* Peer = Start({EFtpServer::Pyftpdlib, EPeerFamily::IPv4}, Name);
    ASSERT_NE(Peer, nullptr);
    // The working folder holds files of the same names with other content.
    Peer->WriteFile("a.txt", "root a");
    Peer->WriteFile("sub/b.txt", "root sub b");
    Peer->WriteFile("work/a.txt", "work a");
    Peer->WriteFile("work/sub/b.txt", "work sub b");
    FFTPJobDataStruct ChangeDir = Job(EFTP_CommandType::E_CHANGE_WORKING_DIR);
    ChangeDir.targetPath = TEXT("work");
    Queue(ChangeDir);
    for (const char* Root : {"/", "///"})
    {
        Nodes->Events.Reset();
        Log.Clear();
        const std::string Target = std::string("copy") + std::to_string(std::strlen(Root));
        std::filesystem::create_directories(Local(Target));
        Queue(Tree(FString::FromUtf8(Root), LocalText(Target), true));
        ASSERT_TRUE(PumpUntil([this] { return Nodes->Events.ContainsByPredicate([](const FString& Line) {
            return Line.StartsWith(TEXT("OnFinish"));
        }); }, 60.0)) << Root;
        EXPECT_EQ(Nodes->Events.Last(), FString(TEXT("OnFinish '' 4 4 100 0 '' 0.00"))) << Root;
        EXPECT_EQ(ReadFile(Local(Target + "/a.txt")), "root a") << Root;
        EXPECT_EQ(ReadFile(Local(Target + "/sub/b.txt")), "root sub b") << Root;
        EXPECT_EQ(ReadFile(Local(Target + "/work/a.txt")), "work a") << Root;
        EXPECT_EQ(ReadFile(Local(Target + "/work/sub/b.txt")), "work sub b") << Root;
        EXPECT_EQ(Log.CountContaining(TEXT("FTP Client:> RETR /a.txt\r\n")), 1) << Root;
        EXPECT_EQ(Log.CountContaining(TEXT("FTP Client:> RETR /sub/b.txt\r\n")), 1) << Root;
    }
}

TEST_F(Quaylink_RealServerTransfer, DownloadPathsAndUploadTargetsNameTheFilesTheyShould)
{
    std::string Name;
    FFtpServerPeer* Peer = Start({EFtpServer::Pyftpdlib, EPeerFamily::IPv4}, Name);
    ASSERT_NE(Peer, nullptr);
    // The two files named a.txt differ in content and length, so a download that loses its folder
    // brings back the wrong text and not a lucky match.
    Peer->WriteFile("a.txt", "top a");
    Peer->WriteFile("dir/sub/a.txt", "deep a");
    Peer->WriteFile("dir/sub/b.txt", "deep b");
    WriteLocal("src/up.txt", "upload");
    WriteLocal("src/empty.txt", "");
    // The project folder is global state. It points into the test's own files here and is set back
    // at the end.
    FPaths::SetProjectDir(LocalText("project/"));
    const struct
    {
        const char* Name;
        FFTPJobDataStruct Job;
        // Downloads: the local file and its content; uploads: the file on the server and its content.
        std::filesystem::path File;
        // Null marks an upload that has to be refused; File then names the place where nothing may
        // appear. For the target "dir" without a slash that is dirup.txt, the result of simply
        // joining the two names.
        const char* Content;
        // The last status or transfer event.
        const TCHAR* Event;
        // The command expected in the log, with forward slashes and no leading one. Null where no
        // transfer may start.
        const TCHAR* Sent;
    } Cases[] = {
        {"slash and name", Download(TEXT("/a.txt"), LocalText("d1"), false), Local("d1/a.txt"), "top a",
         TEXT("download true 0 4.76837e-06 100 0"), TEXT("RETR a.txt")},
        {"whole path", Download(TEXT("dir/sub/a.txt"), LocalText("d2/"), false), Local("d2/a.txt"), "deep a",
         TEXT("download true 0 5.72205e-06 100 0"), TEXT("RETR dir/sub/a.txt")},
        {"backslashes", Download(TEXT("dir\\sub\\b.txt"), LocalText("d3"), false), Local("d3/b.txt"), "deep b",
         TEXT("download true 0 5.72205e-06 100 0"), TEXT("RETR dir/sub/b.txt")},
        {"project folder", [] {
             // With this directory type the target "gd" is taken relative to the project folder,
             // so the file arrives in project/gd.
             FFTPJobDataStruct Job = Download(TEXT("a.txt"), TEXT("gd"), false);
             Job.directoryType = EFTP_ClientDirectoryType::E_gd;
             return Job;
         }(),
         Local("project/gd/a.txt"), "top a", TEXT("download true 0 4.76837e-06 100 0"), TEXT("RETR a.txt")},
        {"into a folder", Upload(LocalText("src/up.txt"), TEXT("dir/"), false), Peer->Root() / "dir/up.txt", "upload",
         TEXT("upload true 0 5.72205e-06 100 0"), TEXT("STOR dir/up.txt")},
        {"current folder", Upload(LocalText("src/up.txt"), FString(), false), Peer->Root() / "up.txt", "upload",
         TEXT("upload true 0 5.72205e-06 100 0"), TEXT("STOR up.txt")},
        // An empty file goes out without data: its last progress says 0 percent, its outcome 100.
        {"a slash", Upload(LocalText("src/empty.txt"), TEXT("/"), false), Peer->Root() / "empty.txt", "",
         TEXT("upload true 0 0 100 0"), TEXT("STOR empty.txt")},
        {"a file name", Upload(LocalText("src/up.txt"), TEXT("dir"), false), Peer->Root() / "dirup.txt", nullptr,
         TEXT("status false 0 Please specify a path without a filename. Do not enter anything to upload to the "
              "current FTP server directory."),
         nullptr},
        {"no local file", Upload(LocalText("src/none.txt"), FString(), false), Peer->Root() / "none.txt", nullptr,
         nullptr, nullptr},
    };
    for (const auto& Case : Cases)
    {
        // One connection serves all cases, so events and log are emptied before each; otherwise
        // the search for an event or a count of commands could hit an earlier case.
        Recorder->Events.Reset();
        Log.Clear();
        Queue(Case.Job);
        const bool bStatus = Case.Content == nullptr;
        // A refusal is recognised by its status event, a transfer by its exact final event.
        ASSERT_TRUE(PumpUntil([&] {
            return bStatus ? !EventsStarting(TEXT("status")).IsEmpty() : Events().Contains(FString(Case.Event));
        })) << Case.Name;
        if (bStatus)
        {
            EXPECT_FALSE(std::filesystem::exists(Case.File)) << Case.Name;
            EXPECT_EQ(EventsStarting(TEXT("status")).Last(),
                      Case.Event ? FString(Case.Event)
                                 : TEXT("status false 0 File not found: ") + LocalText("src/none.txt"))
                << Case.Name;
            // Even a refused upload sends one upload event, all zeros and with the flag true, so
            // the failure can be told only from the status.
            EXPECT_EQ(EventsStarting(TEXT("upload")), TArray<FString>({TEXT("upload true 0 0 0 0")})) << Case.Name;
            continue;
        }
        EXPECT_EQ(ReadFile(Case.File), Case.Content) << Case.Name;
        // Nothing may follow the outcome, so a late progress report would fail here.
        EXPECT_EQ(Events().Last(), FString(Case.Event)) << Case.Name;
        if (Case.Job.commandType == EFTP_CommandType::E_UPLOAD)
        {
            // Looks at the first of the two end reports, the send loop's. With content its last
            // number is left open; an empty file never enters the percentage, so the whole line is
            // fixed.
            const TCHAR* LastProgress =
                Case.Content[0] ? TEXT("upload true 0 5.72205e-06 100 ") : TEXT("upload true 0 0 0 0");
            EXPECT_TRUE(EventsStarting(TEXT("upload true"))[0].StartsWith(LastProgress))
                << Case.Name;
        }
        // The line end is part of the search, so "RETR a.txt" cannot match a longer name that
        // begins the same way.
        EXPECT_EQ(Log.CountContaining(FString(TEXT("FTP Client:> ")) + Case.Sent + TEXT("\r\n")), 1) << Case.Name;
    }
    FPaths::SetProjectDir(FString());
}
