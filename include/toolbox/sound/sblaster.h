// Sound card probe: looks for a 16-bit sound card on its DSP and mixer ports
// (through the platform's port bus), reports it on the text console and keeps
// its port, interrupt line and DMA channels for applications.
#ifndef ORVEX_TOOLBOX_SOUND_SBLASTER_H
#define ORVEX_TOOLBOX_SOUND_SBLASTER_H

#include <cstdint>

extern bool SB_Present;     // a card was found and fully identified
extern uint16_t SB_Adr;     // base port; during the scan, the port under test
extern uint16_t SB_IntNo;   // interrupt line 2, 5, 7 or 10; 0 until known
extern uint8_t SB_DMA8;     // 8-bit DMA channel 0, 1 or 3
extern uint8_t SB_DMA16;    // 16-bit DMA channel 5, 6 or 7

// Every wait for the card is bounded: a DSP that does not answer within
// DspTimeout hundredths gives 0.
constexpr long DspTimeout = 10;

uint8_t DSP_Read();
void DSP_Write(uint8_t value);
// 1 when the DSP at SB_Adr answers its reset with 0xAA.
int DSP_Reset();
// Scans 0x210 to 0x280 and identifies the card; 1 when fully identified.
int SB_Detect();

void InitSBlaster();
void DoneSBlaster();

#endif
