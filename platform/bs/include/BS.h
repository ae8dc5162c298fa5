/*
 * BS.h - base services: byte order, version checks, error reports and the
 * deferred-reporting bracket.
 *
 * Reports are delivered to a report sink that the host sets with
 * BS_SetReportSink; by default they are written to standard error, one line
 * each. A report made while a deferral bracket is open on the calling thread
 * is held back and delivered (or dropped) when the bracket closes.
 *
 * Shared state: the report sink, BSp_G_buffer and BSp_G_err_buf are process
 * wide and unlocked; callers that format into BSp_G_buffer do so from one
 * thread at a time. The deferral state is per thread.
 *
 * A host that has its own implementation of this interface links it in
 * place of this one (see the README).
 */
#ifndef BS_H
#define BS_H

#include <stddef.h>
#include <stdint.h>

/* Marks a declaration that libCKbs.so exports.
 * Since: 2.0 */
#if defined(_WIN32)
#define BS_API
#else
#define BS_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes: 0 success, BS_ErrOverflow the shared overflow code.
 * Since: 2.0 */
enum {
  BS_ErrNone = 0,
  BS_ErrOverflow = 0x1102,
  BS_ErrNotOpen = 0x1201 /* a bracket closed that was never opened */
};

/* Version checks, in the scheme of FR_CheckVersions: interfaceVersion is
 * (major << 16) | minor, minRevision the lowest accepted revision. Return 0
 * when compatible, else 1.
 * Since: 2.0 */
BS_API int32_t BS_CheckVersions(int32_t interfaceVersion, int32_t minRevision);
BS_API int32_t TXT_CheckVersions(int32_t interfaceVersion, int32_t minRevision);

/* This implementation's interface version and revisions.
 * Since: 2.0 */
enum { BS_InterfaceVersion = 0x3F000F, BS_Revision = 64, TXT_Revision = 4 };

/* Returns word with its four bytes in reverse order.
 * Since: 2.0 */
BS_API uint32_t BS_LongSwap(uint32_t word);

/* The shared message buffer that callers format a report into before
 * BSp_ReportError. Every write into it must be bounded by
 * BSp_kBufferSize (use snprintf with that size).
 * Since: 2.0 */
enum { BSp_kBufferSize = 512 };
BS_API extern char BSp_G_buffer[BSp_kBufferSize];

/* Error detail words; callers store a 32-bit 0 in the first before
 * BSp_ReportError. The rest is reserved.
 * Since: 2.0 */
BS_API extern int32_t BSp_G_err_buf[4];

/* Report kinds: the kind argument of BSp_ReportError, BSp_ReportErrString
 * and BS_DeferredReportingStart. The services hand a report's kind to the
 * sink unchanged and give it no meaning of their own; callers choose one
 * of these.
 * Since: 2.1 */
enum {
  BS_kReportKindArgument = 8, /* an argument out of the accepted range */
  BS_kReportKindError = 16    /* an error the host shows its user */
};

/* Where reports go. kind is the report's kind argument (BS_kReportKind...),
 * text its message (never null). user is the pointer given to
 * BS_SetReportSink.
 * Since: 2.0 */
typedef void (*BS_ReportSink)(void* user, int32_t kind, const char* text);

/* Sets the report sink (null restores the default, standard error). Not
 * synchronised: set it before reports can happen.
 * Since: 2.0 */
BS_API void BS_SetReportSink(BS_ReportSink sink, void* user);

/* Reports the text in BSp_G_buffer (read up to its terminating zero or its
 * size, whichever comes first). context is the caller's report context,
 * handed on to nobody: this implementation only checks it is accepted.
 * Returns 0.
 * Since: 2.0 */
BS_API int32_t BSp_ReportError(void* context, int32_t kind);

/* Reports text (null reports an empty message). where is a caller-chosen
 * location number, not interpreted. Returns 0.
 * Since: 2.0 */
BS_API int32_t BSp_ReportErrString(int32_t where, int32_t kind,
                                   const char* text);

/* Reports a failed internal verification: module and line locate it, text
 * says what failed (null reports an empty message). The report's kind is
 * 0. Returns 0.
 * Since: 2.0 */
BS_API int32_t BS_ReportFailedVerification(int32_t module, int32_t line,
                                           int32_t flags, const char* text);

/* The deferral context: caller storage, 16 bytes, opaque.
 * Since: 2.0 */
typedef struct BS_DeferContext {
  uint64_t words[2]; /* the bracket's state, which only BS_ functions touch */
} BS_DeferContext;

/* Opens a deferral bracket on the calling thread: reports made until the
 * matching BS_DeferredReportingEndAsync are held back. Brackets nest.
 * kind is recorded in the context. Writes *context; returns 0.
 * Since: 2.0 */
BS_API int32_t BS_DeferredReportingStart(int32_t kind,
                                         BS_DeferContext* context);

/* Closes the bracket that *context opened. When report is non-zero the
 * reports held since the opening are delivered (to the enclosing bracket if
 * one is open, else to the sink); when it is 0 they are dropped. a and b are
 * reserved (callers pass 0). Returns 0, or BS_ErrNotOpen when *context is
 * not the innermost open bracket of this thread (nothing is then
 * delivered or dropped). The context's storage may be reused afterwards.
 * Since: 2.0 */
BS_API int32_t BS_DeferredReportingEndAsync(int32_t report, int32_t a,
                                            int32_t b,
                                            BS_DeferContext* context);

#ifdef __cplusplus
}
#endif

#endif /* BS_H */
