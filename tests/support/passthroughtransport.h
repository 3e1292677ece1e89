#pragma once

// A cable a test can tamper with: its own cable changes only what it needs (most often Write).
#include "tpassthroughtransport.h"
