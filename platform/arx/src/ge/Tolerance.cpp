/*
 * Defines the one global, default-constructed tolerance object shared as AcGeContext::gTol.
 */
#include "gegbl.h"

AcGeTol AcGeContext::gTol;
