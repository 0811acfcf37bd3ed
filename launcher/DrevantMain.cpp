// The launcher's one application object; the framework's main runs it.
#include "DrevantApp.h"

DrevantApp theApp;
