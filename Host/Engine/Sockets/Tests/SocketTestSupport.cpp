/*
 * Builds a connected loopback pair in one thread, stopping at the first step that fails, so that a
 * null Server tells the test that setup failed.
 */
#include "SocketTestSupport.h"

FLoopbackPair::FLoopbackPair(const FName& Protocol)
{
    ListenAddress = Subsystem->CreateInternetAddr(Protocol);
    ListenAddress->SetLoopbackAddress();
    Listener = Subsystem->CreateSocket(NAME_Stream, TEXT("listener"), Protocol);
    if (Listener == nullptr || !Listener->Bind(*ListenAddress) || !Listener->Listen(4))
    {
        return;
    }
    // Binding to port 0 lets the platform choose, so the real port must be copied back before
    // Connect uses the address.
    ListenAddress->SetPort(Listener->GetPortNo());
    Client = Subsystem->CreateSocket(NAME_Stream, TEXT("client"), Protocol);
    if (Client != nullptr && Client->Connect(*ListenAddress))
    {
        Server = Listener->Accept(TEXT("server"));
    }
}

FLoopbackPair::~FLoopbackPair()
{
    Subsystem->DestroySocket(Server);
    Subsystem->DestroySocket(Client);
    Subsystem->DestroySocket(Listener);
}
