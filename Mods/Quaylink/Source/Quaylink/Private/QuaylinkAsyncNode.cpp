/*
 * Passes a node's job to the library object, or drops it when there is none.
 */
#include "QuaylinkAsyncNode.h"

#include "QuaylinkBPLibrary.h"

void QuaylinkAsyncNode::Queue(FFTPJobDataStruct& Job)
{
    if (UQuaylinkBPLibrary* Library = UQuaylinkBPLibrary::getFTP_ClientTarget())
    {
        Library->addJobToThread(Job);
    }
}
