#include "app/mytools.h"
// (being written)
