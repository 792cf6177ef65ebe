#include "TestPeers/FtpServerPeer.h"

#include "LoopbackProbe.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

namespace
{
    // Process id plus a random number: the id separates test processes running at once, the number
    // separates peers within one process.
    std::string MakeNonce()
    {
        static std::mt19937_64 Random{std::random_device{}()};
        return std::to_string(getpid()) + "-" + std::to_string(Random() % 1000000007ull);
    }
}

FFtpServerPeer::~FFtpServerPeer()
{
    Stop();
}

bool FFtpServerPeer::Start(std::string& OutError)
{
    char Template[] = "/tmp/kestrova-peer-XXXXXX";
    if (mkdtemp(Template) == nullptr)
    {
        OutError = "cannot make a scratch folder";
        return false;
    }
    Scratch = Template;
    // A server that acts as another user after login must be able to pass through to the root folder.
    std::filesystem::permissions(Scratch, std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                              std::filesystem::perms::others_exec);
    RootFolder = Scratch / "srv";
    std::filesystem::create_directories(RootFolder);
    if (IsRootWritable())
    {
        GiveToSystemUser(RootFolder);
    }
    BannerText = "quaylink peer " + Name() + " " + MakeNonce();

    for (int Attempt = 0; Attempt < 20; ++Attempt)
    {
        const int RequestedPort = PicksItsOwnPort() ? 0 : TestPeers::PickFreePort();
        int ReportedPort = 0;
        if (!Launch(RequestedPort, Process, ReportedPort, OutError))
        {
            Process.Stop();
            return false;
        }
        const int Port = PicksItsOwnPort() ? ReportedPort : RequestedPort;
        if (WaitForGreeting(Port))
        {
            BoundPort = Port;
            return true;
        }
        OutError = Name() + " did not greet on port " + std::to_string(Port) + "; its logs are in " +
                   Scratch.string();
        // A server that has ended most likely lost its port to another process: it gets another one.
        const bool bEnded = !Process.IsRunning();
        Process.Stop();
        if (!bEnded || PicksItsOwnPort())
        {
            return false;
        }
    }
    return false;
}

bool FFtpServerPeer::WaitForGreeting(int Port)
{
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Gives up when the process ends, not just at the deadline. One read may take up to a second,
    // so the wait can run slightly over ten seconds.
    while (Process.IsRunning() && std::chrono::steady_clock::now() < Deadline)
    {
        std::string Greeting;
        if (TestPeers::ReadFtpGreeting(Host(), Port, 1.0, Greeting) && Greeting.find(BannerText) != std::string::npos)
        {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void FFtpServerPeer::Stop()
{
    // The process goes first, so that it no longer writes into the folder while that is being
    // removed.
    Process.Stop();
    if (!Scratch.empty())
    {
        std::error_code Ignored;
        std::filesystem::remove_all(Scratch, Ignored);
        Scratch.clear();
    }
}

void FFtpServerPeer::WriteFile(const std::string& RelativePath, const std::string& Content) const
{
    const std::filesystem::path Path = RootFolder / RelativePath;
    // For a file directly in the root, the relative parent path is ".", which MakeFolder skips.
    MakeFolder(Path.parent_path().lexically_relative(RootFolder).string());
    std::ofstream(Path, std::ios::binary) << Content;
    GiveToSystemUser(Path);
}

void FFtpServerPeer::MakeFolder(const std::string& RelativePath) const
{
    std::filesystem::path Path = RootFolder;
    // Goes down one part at a time so that each new level changes owner, not just the last: "a/b"
    // creates and hands over "a", then "a/b". A folder that already exists is no error.
    for (const std::filesystem::path& Part : std::filesystem::path(RelativePath))
    {
        if (Part == ".")
        {
            continue;
        }
        Path /= Part;
        std::filesystem::create_directory(Path);
        GiveToSystemUser(Path);
    }
}

void FFtpServerPeer::GiveToSystemUser(const std::filesystem::path& Path) const
{
    const std::string UserName = SystemUser();
    // An empty name means the server needs no other owner, so the files stay with the user running
    // the tests.
    if (UserName.empty())
    {
        return;
    }
    if (const passwd* Entry = getpwnam(UserName.c_str()))
    {
        // Should this fail, the server reports the folder as not writable, which the test then shows.
        const int Ignored = chown(Path.c_str(), Entry->pw_uid, Entry->pw_gid);
        (void)Ignored;
    }
}
