/*
 * Writes a small Python FTP server into the scratch folder and runs it with the host, root folder,
 * login and banner as arguments. The script binds port 0 and prints the port it got, which Launch
 * reads from the captured output and hands back.
 */
#include "PyftpdlibPeer.h"

#include <fstream>

namespace
{
    // No failed-login pause: tests of wrong passwords should not wait three seconds.
    const char* const ServerScript = R"(import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

host, root, user, password, banner = sys.argv[1:6]
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
FTPHandler.authorizer = authorizer
FTPHandler.banner = banner
FTPHandler.auth_failed_timeout = 0
server = FTPServer((host, 0), FTPHandler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
)";
}

bool FPyftpdlibPeer::Launch(int /*RequestedPort*/, FPeerProcess& Process, int& OutReportedPort, std::string& OutError)
{
    const std::filesystem::path Script = Scratch / "pyftpdlib_server.py";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before Python opens it.
    std::ofstream(Script) << ServerScript;
    const std::string Log = (Scratch / "pyftpdlib.log").string();
    if (!Process.Start({"/usr/bin/python3", Script.string(), Host(), RootFolder.string(), User(), Password(),
                        BannerText},
                       "", "", Log, true, OutError))
    {
        return false;
    }
    std::string Line;
    // Anything but a line of digits counts as a failed start.
    if (!Process.ReadLine(10.0, Line) || Line.empty() || Line.find_first_not_of("0123456789") != std::string::npos)
    {
        OutError = "pyftpdlib reported no port; its log is " + Log;
        return false;
    }
    OutReportedPort = std::stoi(Line);
    return true;
}
