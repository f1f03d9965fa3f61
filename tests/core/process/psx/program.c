/* The test program: the game's data is already in place (it is part of the
 * executable's body); this keeps a copy of the funds word and counts frames,
 * so that a test can see the emulated CPU read what it wrote into RAM. */
#include "psx_program.h"

typedef unsigned int Word;

#define WORD_AT(address) (*(volatile Word *)(address))

void ProgramMain(void) __attribute__((noreturn));

/* Waits for the interrupt controller's vertical blank flag, then clears it. */
static void WaitForVerticalBlank(void) {
  while ((WORD_AT(PSX_I_STAT) & 1u) == 0) {
  }
  WORD_AT(PSX_I_STAT) = ~1u;
}

void ProgramMain(void) {
#ifdef WRITE_VECTOR
  WORD_AT(PSX_VECTOR_ADDRESS + 0u) = PSX_VECTOR_WORD0;
  WORD_AT(PSX_VECTOR_ADDRESS + 4u) = PSX_VECTOR_WORD1;
  WORD_AT(PSX_VECTOR_ADDRESS + 8u) = PSX_VECTOR_WORD2;
  WORD_AT(PSX_VECTOR_ADDRESS + 12u) = PSX_VECTOR_WORD3;
#endif
  WORD_AT(PSX_I_MASK) = 0;
  WORD_AT(PSX_FRAME_COUNTER) = 0;
  WORD_AT(PSX_I_STAT) = ~1u;
  for (;;) {
    WaitForVerticalBlank();
    WORD_AT(PSX_FUNDS_COPY) = WORD_AT(PSX_GAME_FUNDS);
    WORD_AT(PSX_FRAME_COUNTER) = WORD_AT(PSX_FRAME_COUNTER) + 1u;
  }
}
