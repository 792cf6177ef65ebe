// A library with code but no module registration.
int HostTestUnregisteredAnswer()
{
    return 42;
}
