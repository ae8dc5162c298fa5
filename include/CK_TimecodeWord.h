/*
 * CK_TimecodeWord.h - the SMPTE ST 12-1 time-address word, both ways, in C.
 *
 * OVERVIEW
 *
 * Timecode also travels as a 32-bit word: the binary-coded-decimal time
 * address with its flags, as SDI ancillary timecode, VITC, LTC, DV and many
 * file formats carry it. The word is laid out, from the high byte down:
 *
 *   bit  31     colour-frame flag
 *   bit  30     drop-frame flag
 *   bits 29-28  frames, tens      bits 27-24  frames, units
 *   bit  23     flag (see below)
 *   bits 22-20  seconds, tens     bits 19-16  seconds, units
 *   bit  15     flag (see below)
 *   bits 14-12  minutes, tens     bits 11-8   minutes, units
 *   bits  7-6   flags (see below)
 *   bits  5-4   hours, tens       bits  3-0   hours, units
 *
 * The four flag bits, 23, 15, 7 and 6, mean what ST 12-1 assigns them at
 * the rate: binary-group flags BGF0, BGF1 and BGF2, and one field bit
 * (the field mark, or at rates above 30 frames per second the frame-pair
 * bit). At 25 and 50 frames per second BGF0 is bit 23, BGF1 bit 6, BGF2
 * bit 15 and the field bit is bit 7; at every other rate BGF0 is bit 15,
 * BGF1 bit 6, BGF2 bit 7 and the field bit is bit 23.
 *
 * The frames field counts to 39 at most, so a rate above 30 frames per
 * second (nominal, format->fps) is carried as frame pairs: the field holds
 * frame / 2 and the field bit is set for an odd frame. Rates above 60
 * frames per second have no word. Hours run 0 to 23.
 *
 * RESULT CODES
 *
 * As CK_Timecode.h, with the codes below. Outputs are written only on
 * success; no function allocates, keeps state, locks or throws.
 */
#ifndef CK_TIMECODE_WORD_H
#define CK_TIMECODE_WORD_H

#include <stddef.h>
#include <stdint.h>

#include "CK_Timecode.h"

/* The result codes of this header, 0x1411 to 0x1413.
 * Since: 2.1 */
enum {
  CK_ErrWordDigit = 0x1411,   /* a nibble above 9, or a tens digit that no
                                 label has (minutes 6x, hours 24 up, frames
                                 at or beyond the rate) */
  CK_ErrWordRate = 0x1412,    /* no word at this rate: above 60 fps */
  CK_ErrWordDropFlag = 0x1413 /* the word's drop-frame flag disagrees with
                                 the format's labels */
};

/* The flags a word carries beside its digits, as CK_TimecodeWordPack takes
 * them and CK_TimecodeWordUnpack gives them back: one bits word.
 * Since: 2.1 */
enum {
  CK_Word_ColourFrame = 0x1, /* bit 31 */
  CK_Word_BinaryGroup0 = 0x2,
  CK_Word_BinaryGroup1 = 0x4,
  CK_Word_BinaryGroup2 = 0x8,
  /* The field bit at rates of 30 fps and below, where it is the field mark.
   * Above 30 fps the bit carries the odd frame of a pair and is not a
   * flag. */
  CK_Word_FieldMark = 0x10,
  CK_kWordFlagsKnown = 0x1F
};

/* "0x" and eight hexadecimal digits, with the terminating zero.
 * Since: 2.1 */
enum { CK_kTimecodeWordTextMax = 11 };

#ifdef __cplusplus
extern "C" {
#endif

/* Packs the label of frame under *format, with the flags (CK_Word_ bits),
 * into *word. The drop-frame flag is set for a drop-frame format. Returns
 * CK_ErrNone, CK_ErrWordRate (format->fps above 60), CK_ErrBadFlags (an
 * unknown bit, or CK_Word_FieldMark above 30 fps), CK_ErrNegative (a
 * negative frame where hours run on: the word has no sign; with the 24-hour
 * wrap, a negative frame the format allows packs as the label of the day
 * before, which the format writes for it), CK_ErrOutOfRange (a label of 24
 * hours or more, which a run-on format gives), what CK_TimecodeFrameToLabel
 * returns, or CK_ErrNullPointer.
 * Since: 2.1 */
CK_API int32_t CK_TimecodeWordPack(const CK_TimecodeFormat* format,
                                   int64_t frame, uint32_t flags,
                                   uint32_t* word);

/* As CK_TimecodeWordPack of the frame *label names (a label the format
 * does not have, a skipped drop-frame label or a field out of range, is
 * refused with what CK_TimecodeLabelToFrame returns).
 * Since: 2.1 */
CK_API int32_t CK_TimecodeWordPackLabel(const CK_TimecodeFormat* format,
                                        const CK_TimecodeLabel* label,
                                        uint32_t flags, uint32_t* word);

/* Unpacks word under *format: writes its label to *label, the frame number
 * it names to *frame and its flags to *flags (each may be null). A word
 * that unpacks packs back to itself with those flags. Returns CK_ErrNone,
 * or the first that applies of: CK_ErrNullPointer, CK_ErrBadFormat,
 * CK_ErrWordRate, CK_ErrWordDigit, CK_ErrNoDropFrame (the drop-frame flag
 * at a rate without drop-frame), CK_ErrWordDropFlag (the flag set for a
 * non-drop format of a drop-frame rate, or clear for a drop-frame one),
 * CK_ErrParseNoSuchLabel (a label drop-frame skips).
 * Since: 2.1 */
CK_API int32_t CK_TimecodeWordUnpack(const CK_TimecodeFormat* format,
                                     uint32_t word, CK_TimecodeLabel* label,
                                     int64_t* frame, uint32_t* flags);

/* Writes "0x" and the word's eight hexadecimal digits, upper case
 * ("0x00010000"), into buffer with a terminating zero, as CK_TimecodeText
 * delivers text (length may be null). Returns CK_ErrNone or
 * CK_ErrBufferTooSmall.
 * Since: 2.1 */
CK_API int32_t CK_TimecodeWordText(uint32_t word, char* buffer,
                                   size_t bufferSize, size_t* length);

/* Reads a word from text[0, length): an optional "0x" or "0X", then one to
 * eight hexadecimal digits of either case. When errorOffset is non-null it
 * receives the offset of the first offending byte on failure (length on
 * success): the first byte that is not a hexadecimal digit (or the end of
 * a text without digits), the first digit when there are too many.
 * Returns CK_ErrNone, or the first that applies of CK_ErrNullPointer,
 * CK_ErrParseEmpty, CK_ErrParseMalformed, CK_ErrParseTooLarge (more than
 * eight digits).
 * Since: 2.1 */
CK_API int32_t CK_TimecodeWordParse(const char* text, size_t length,
                                    uint32_t* word, size_t* errorOffset);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* CK_TIMECODE_WORD_H */
