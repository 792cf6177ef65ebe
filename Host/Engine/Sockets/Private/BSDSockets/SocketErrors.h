#pragma once

#include "SocketTypes.h"

// This thread's last socket error, as the subsystem's GetLastErrorCode reports it.
void RecordSocketError(ESocketErrors Error);
void RecordSocketErrno(int ErrnoValue);
ESocketErrors LastSocketError();
ESocketErrors TranslateErrno(int ErrnoValue);
const TCHAR* DescribeSocketError(ESocketErrors Error);
