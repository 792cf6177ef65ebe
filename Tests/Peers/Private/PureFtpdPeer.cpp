/*
 * Prepares and starts a pure-ftpd whose only login is a virtual user. The password is hashed with
 * openssl, written into a text users file and compiled by pure-pw into the database the server
 * reads. The banner reaches the greeting through a fortune file. As the steps feed each other, a
 * failed one ends the launch before the server starts.
 */
#include "PureFtpdPeer.h"

#include "PeerCommand.h"

#include <pwd.h>

#include <fstream>

bool FPureFtpdPeer::Launch(int RequestedPort, FPeerProcess& Process, int& /*OutReportedPort*/, std::string& OutError)
{
    const std::string Programs = KESTROVA_TEST_PEERS_DIR "/pure-ftpd/usr";
    const passwd* Owner = getpwnam(SystemUser().c_str());
    std::string Hash;
    if (Owner == nullptr || !TestPeers::RunForOutput({"/usr/bin/openssl", "passwd", "-6", Password()}, Hash, OutError))
    {
        OutError = "pure-ftpd needs the system user " + SystemUser() + " and openssl: " + OutError;
        return false;
    }
    const std::filesystem::path Users = Scratch / "pureftpd.passwd";
    const std::filesystem::path Database = Scratch / "pureftpd.pdb";
    // The fields are name, hash, user id, group id, an empty comment and the home folder; the
    // "/./" after the home confines the user to it. The file is closed at the end of this
    // statement, before pure-pw reads it.
    std::ofstream(Users) << User() << ":" << Hash << ":" << Owner->pw_uid << ":" << Owner->pw_gid
                         << "::" << RootFolder.string() << "/./::::::::::::\n";
    std::string Ignored;
    if (!TestPeers::RunForOutput({Programs + "/bin/pure-pw", "mkdb", Database.string(), "-f", Users.string()},
                                 Ignored, OutError))
    {
        return false;
    }
    // The fortune file's one line joins the greeting, which then names this instance.
    const std::filesystem::path Fortune = Scratch / "banner";
    std::ofstream(Fortune) << BannerText << "\n";
    const std::string Address = Host() + "," + std::to_string(RequestedPort);
    // Twenty passive ports by the port's last two digits: 20345 gives 61900 to 61919. The highest
    // range ends at 62999, just below where the proftpd peer's ranges begin.
    const int PassiveBase = 61000 + (RequestedPort % 100) * 20;
    const std::string Log = (Scratch / "pure-ftpd.log").string();
    return Process.Start({Programs + "/sbin/pure-ftpd", "-S", Address, "-p",
                          std::to_string(PassiveBase) + ":" + std::to_string(PassiveBase + 19), "-l",
                          "puredb:" + Database.string(), "-E", "-H", "-A", "-F", Fortune.string(), "-O",
                          "clf:" + (Scratch / "pure-xfer.log").string()},
                         "", Log, Log, false, OutError);
}
