/* Caller structures: features, assemblies and table elements, and their plain twins. */
#ifndef ZTK_AP202_TYPES_H
#define ZTK_AP202_TYPES_H

#endif
