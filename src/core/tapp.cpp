/*
 * Gives the one TApp, built on the first call and kept for the whole run.
 */
#include "tapp.h"

TApp &App()
{
    static TApp app;
    return app;
}
