// Registration of the gadget classes for the object stream. InitGadgets runs
// once, after the graphics start-up has registered the display classes; the
// order of registration fixes the class numbers written into object files.
#ifndef ORVEX_GADGETS_GADGETS_H
#define ORVEX_GADGETS_GADGETS_H

// Registers the 19 gadget classes, TWindowFrame to TGauge, and writes the
// GADGETS line of the debug log.
void InitGadgets();
// Registers the gadget classes that came later (TInputLine first, then the
// newer ones in the order they were added). The application runs it after
// InitTools, so that the tool windows keep their class numbers and older
// object files stay readable; new classes are appended here, never inserted.
void InitLateGadgets();
// Nothing to undo: the register owns the prototypes.
void DoneGadgets();

#endif
