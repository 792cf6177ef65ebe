#include "ContentSessionTestSupport.h"

// The scripted session over Drawerkit, run in-process: its file functions at work in a folder of the content's
// own, a program's completion event fired once, and the folder gone again.
TEST(Host_GameContent, KeepsNotesInAFolderRunsAProgramToItsEndAndTidiesUp)
{
    FLogCapture Log;
    RunContentSession({TEXT("Drawerkit")});

    ExpectContentLines(Log, {
        TEXT("Drawerkit: a folder of its own made: yes"),
        TEXT("Drawerkit: notes saved: yes, extended: yes, read back: yes: first line | second line | third line"),
        TEXT("Drawerkit: copied: yes, copied onto itself: no, moved into an archive: yes, renamed: yes"),
        TEXT("Drawerkit: the folder holds 2 text files: kept, notes"),
        TEXT("Drawerkit: notes.txt is a file: yes, of 34 bytes (read: yes)"),
        TEXT("Drawerkit: sleep 0.1 launched in its folder, with a completion event"),
        TEXT("Drawerkit: its folder removed: yes"),
    });
    EXPECT_EQ(Log.Count(TEXT("LogHostContent"), ELogVerbosity::Display,
                        TEXT("Drawerkit: the process's completion event fired")),
              1);
    EXPECT_EQ(Log.CountContaining(TEXT("the session ended before the process did")), 0);
    EXPECT_EQ(Log.CountContaining(TEXT("Error")), 0);
}
