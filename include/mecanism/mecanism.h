// Start and end of the object mechanism, and the letter case of key codes.
#ifndef ORVEX_MECANISM_MECANISM_H
#define ORVEX_MECANISM_MECANISM_H

// The class register with TAtom (index 0) and TObject (index 1), then the
// configuration record. Logs "  MECANISM...  OK".
void InitMecanism();
// The configuration record's end, then the register's.
void DoneMecanism();

// a to z become A to Z; every other key code is left alone.
void ScanCodeUpr(int& key);
// A to Z become a to z; every other key code is left alone.
void ScanCodeLwr(int& key);

#endif
