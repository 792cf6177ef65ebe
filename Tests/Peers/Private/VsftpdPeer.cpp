#include "VsftpdPeer.h"

#include <fstream>

namespace
{
    // Every instance has passive ports of its own, so parallel test processes rarely meet there.
    int PassiveBase(int Port)
    {
        // Each range holds 25 ports: port 40123 gives 23 * 25 = 575, so 30575 to 30599. Ports with
        // the same last two digits share a range.
        return 30000 + (Port % 100) * 25;
    }
}

bool FVsftpdPeer::Launch(int RequestedPort, FPeerProcess& Process, int& /*OutReportedPort*/, std::string& OutError)
{
    const std::string Program = KESTROVA_TEST_PEERS_DIR "/vsftpd/usr/sbin/vsftpd";
    const std::filesystem::path Empty = Scratch / "vsftpd-empty";
    std::filesystem::create_directories(Empty);
    const std::filesystem::path Config = Scratch / "vsftpd.conf";
    const bool bIPv6 = Family == EPeerFamily::IPv6;
    std::ofstream(Config) << (bIPv6 ? "listen=NO\nlisten_ipv6=YES\nlisten_address6=::1\n"
                                    : "listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\n")
                          << "listen_port=" << RequestedPort << "\n"
                          << "background=NO\n"
                             "anonymous_enable=YES\n"
                             "local_enable=NO\n"
                          << "anon_root=" << RootFolder.string() << "\n"
                          << "ftp_username=" << SystemUser() << "\n"
                          << "write_enable=YES\n"
                             "anon_upload_enable=YES\n"
                             "anon_mkdir_write_enable=YES\n"
                             "anon_other_write_enable=YES\n"
                             "anon_umask=022\n"
                             "anon_world_readable_only=NO\n"
                             "pasv_enable=YES\n"
                          << "pasv_min_port=" << PassiveBase(RequestedPort) << "\n"
                          << "pasv_max_port=" << PassiveBase(RequestedPort) + 24 << "\n"
                          << "secure_chroot_dir=" << Empty.string() << "\n"
                          << "xferlog_enable=YES\n"
                          << "vsftpd_log_file=" << (Scratch / "vsftpd.log").string() << "\n"
                          << "log_ftp_protocol=YES\n"
                          << "ftpd_banner=" << BannerText << "\n";
    // vsftpd writes its start-up errors to file descriptor 0.
    const std::string Errors = (Scratch / "vsftpd.err").string();
    return Process.Start({Program, Config.string()}, Errors, Errors, Errors, false, OutError);
}
