// The compiler has no __try, so the frame that catches structured exceptions is written in assembler.
#include "companion/fault_guard.h"

#include <malloc.h>

/// Calls `function(context)` and answers 0, or the code of the structured exception that ended it.
extern "C" DWORD KxuiCallInExceptionFrame(void (*function)(void*), void* context) noexcept;

#if defined(__x86_64__)

// The C runtime's handler reads the scope table: one range, a filter that accepts everything, and where to go on,
// with the exception's code in eax. Unwinding restores the callee-saved registers.
asm(R"(
    .text
    .globl KxuiCallInExceptionFrame
    .def KxuiCallInExceptionFrame; .scl 2; .type 32; .endef
    .seh_proc KxuiCallInExceptionFrame
KxuiCallInExceptionFrame:
    subq $40, %rsp
    .seh_stackalloc 40
    .seh_endprologue
    movq %rcx, %rax
    movq %rdx, %rcx
.Lkxui_guarded:
    call *%rax
    xorl %eax, %eax
.Lkxui_leave:
    nop
    addq $40, %rsp
    ret
    .seh_handler __C_specific_handler, @except
    .seh_handlerdata
    .long 1
    .rva .Lkxui_guarded, .Lkxui_leave
    .long 1
    .rva .Lkxui_leave
    .text
    .seh_endproc
)");

#elif defined(__i386__) && !defined(__USING_SJLJ_EXCEPTIONS__)

// The frame, below the saved ebp: ebx, esi, edi, then at ebp - 20 the record {next, handler} that is linked into the
// thread's chain at fs:0. The handler gets (exception, record, ...). It has the inner records unwound and then goes
// on in the frame, which it finds from the record's address. RtlUnwind keeps no registers, so what is needed after it
// waits on the stack.
asm(R"(
    .text
    .globl _KxuiCallInExceptionFrame
    .def _KxuiCallInExceptionFrame; .scl 2; .type 32; .endef
_KxuiCallInExceptionFrame:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    pushl $Lkxui_handler
    pushl %fs:0
    movl %esp, %fs:0
    pushl 12(%ebp)
    call *8(%ebp)
    xorl %eax, %eax
Lkxui_leave:
    movl -20(%ebp), %ecx
    movl %ecx, %fs:0
    leal -12(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret

Lkxui_handler:
    movl 4(%esp), %eax
    testl $6, 4(%eax)       # EXCEPTION_UNWINDING or EXCEPTION_EXIT_UNWIND: an outer frame is catching
    jz Lkxui_catch
    movl $1, %eax           # ExceptionContinueSearch
    ret
Lkxui_catch:
    movl 8(%esp), %ecx
    pushl (%eax)
    pushl %ecx
    pushl $0
    pushl %eax
    pushl $Lkxui_unwound
    pushl %ecx
    call _RtlUnwind@16
Lkxui_unwound:
    popl %ebp
    addl $20, %ebp
    popl %eax
    fnclex                  # the interrupted code may have left operands on the x87 stack
    emms
    jmp Lkxui_leave
)");

#else
#error "No structured-exception frame for this target"
#endif

void CallCatchingFaults(void (*function)(void*), void* context) noexcept {
    // Without its guard page back, the thread's next overflow would end the process.
    if (KxuiCallInExceptionFrame(function, context) == EXCEPTION_STACK_OVERFLOW) _resetstkoflw();
}
