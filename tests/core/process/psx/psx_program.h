/* The test program's layout in console main RAM (addresses of the 0x80000000
 * mirror), shared by the program itself (C, MIPS) and the tests (C++). The
 * words it keeps lie above the game's data and below the stack. */
#ifndef KALDOR_PSX_PROGRAM_H
#define KALDOR_PSX_PROGRAM_H

/* Unsigned in C and C++; the assembler takes the bare number. */
#ifdef __ASSEMBLER__
#define PSX_WORD(value) value
#else
#define PSX_WORD(value) value##u
#endif

/* Where the program is loaded and starts: the first byte after the kernel's
 * 64 KiB. */
#define PSX_PROGRAM_START PSX_WORD(0x80010000)

/* The stack grows down from here. */
#define PSX_STACK_TOP PSX_WORD(0x801FFF00)

/* Each frame the program copies the game's 32-bit funds word here... */
#define PSX_FUNDS_COPY PSX_WORD(0x801FF000)
/* ...and then adds one to this word (zero before the first frame). */
#define PSX_FRAME_COUNTER PSX_WORD(0x801FF004)

/* The game's funds word, which the program copies. */
#define PSX_GAME_FUNDS PSX_WORD(0x800EE8E4)

/* The exception vector a booted console keeps at 0x80000080, written by the
 * variant built with WRITE_VECTOR: lui k0,0; addiu k0,k0,0x0C80; jr k0; nop. */
#define PSX_VECTOR_ADDRESS PSX_WORD(0x80000080)
#define PSX_VECTOR_WORD0 PSX_WORD(0x3C1A0000)
#define PSX_VECTOR_WORD1 PSX_WORD(0x275A0C80)
#define PSX_VECTOR_WORD2 PSX_WORD(0x03400008)
#define PSX_VECTOR_WORD3 PSX_WORD(0x00000000)

/* The interrupt controller: status (bit 0 vertical blank; a write of 0 to a
 * bit clears it) and mask. */
#define PSX_I_STAT PSX_WORD(0x1F801070)
#define PSX_I_MASK PSX_WORD(0x1F801074)

#endif
