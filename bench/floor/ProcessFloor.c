// The process floor of the game server's start: the least a program started the same way can do,
// print the line the server prints once it listens and wait to be ended. C and the C library only.
#include <stdio.h>
#include <unistd.h>

int main(void) {
    puts("listening on http://127.0.0.1:0");
    fflush(stdout);
    pause();
    return 0;
}
