// Waits until it is ended, with no window and no console. While it runs,
// the prefix has a program: Wine keeps its desktop process and services up
// for the cases' programs, where each would start them again.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    Sleep(INFINITE);
    return 0;
}
