/* The first instructions at PSX_PROGRAM_START: interrupts off (the program
 * polls for the vertical blank itself), a stack, then the C code. */
#include "psx_program.h"

        .section .text.start, "ax", @progbits
        .globl  _start
        .ent    _start
_start:
        mfc0    $t0, $12
        li      $t1, ~1
        and     $t0, $t0, $t1
        mtc0    $t0, $12
        li      $sp, PSX_STACK_TOP
        j       ProgramMain
        .end    _start
