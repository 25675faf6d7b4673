// Work that may wait: threads that make what the user does not see yet run
// behind the thread that shows what the user does see.
#pragma once

// Lowers the calling thread's scheduling priority (and that of the threads it
// starts afterwards), so that on a busy machine it takes the processor only
// when the window's thread does not need it. Does nothing where threads
// have no priority of their own.
void RunBehindTheWindow();
