/*
 * Passes the command line on to the app and returns its result as the exit code.
 */
#include "app/App.hpp"

int main(int argc, char** argv) {
    return glasswalk::runApp(argc, argv);
}
