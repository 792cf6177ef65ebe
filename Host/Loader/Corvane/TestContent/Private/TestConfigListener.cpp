/*
 * Counts how often a configuration switch's change event reached the listener.
 */
#include "TestConfigListener.h"

void UTestConfigListener::OnSnapFixConfigChanged()
{
    ++NumChanges;
}
