// Start and end of the tool services: the cascade of tool windows, the phase
// stack and the registration of TToolWindow and TPhaseWindow.
#ifndef ORVEX_TOOLS_TOOLS_H
#define ORVEX_TOOLS_TOOLS_H

// Registers a prototype of each tool window class, which takes two cascade
// steps for good: the first tool window a program opens stands at (70, 50).
// Logs "  TOOLS...     Initialized".
void InitTools();
void DoneTools();

#endif
