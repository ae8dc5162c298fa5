// The module's memory: typed views of it, the arena every call passes its
// data through (js/wasm/arena.h), and which format's record the arena holds.
//
// Nothing is allocated in WebAssembly memory, ever: the module has no
// malloc and its memory never grows, so the views made here stay valid for
// the life of the instance.

export function createMemory({wasm}) {
  const raw = wasm.asm;
  const buffer = raw.memory.buffer;
  const u8 = new Uint8Array(buffer);
  const i32 = new Int32Array(buffer);
  const u32 = new Uint32Array(buffer);
  const f64 = new Float64Array(buffer);
  const i64 = new BigInt64Array(buffer);

  // The arena's layout, as the module reports it: its words, in the order
  // of arena.h's kLayout.
  const layoutWords = u32.subarray(raw.ckjs_layout() >>> 2,
                                   (raw.ckjs_layout() >>> 2) +
                                       raw.ckjs_layout_count());
  if (layoutWords[0] !== 3) {
    throw new Error(`ck-timecode: unknown arena layout ${layoutWords[0]}`);
  }
  const base = raw.ckjs_arena();
  const at = (i) => base + layoutWords[i];
  const A = Object.freeze({
    format: at(2), label: at(3), rate: at(4), a: at(5), b: at(6), out: at(7),
    frame: at(8), length: at(9), offset: at(10), flags: at(11),
    match: at(12), code: at(13), index: at(14), text: at(15),
    frames: at(16), values: at(17), codes: at(18), offsets: at(19),
    texts: at(20), gauge: at(24), feet: at(25), word: at(26), count: at(27),
    rateB: at(28), baseA: at(29), baseB: at(30), tsA: at(31), tsB: at(32),
    tsOut: at(33), ticks: at(34), lengths: at(35),
  });
  const CHUNK = layoutWords[21];
  const TEXT_BYTES = layoutWords[22];
  const TEXTS_BYTES = layoutWords[23];
  const FORMAT_BYTES = 64;
  const NOT_INTEGER = -1;  // arena.h's kErrNotInteger

  // The owner (a TimecodeFormat) whose record is in A.format, or null when
  // another record is there. A format copies its record in only when it is
  // not there already.
  let loadedFormat = null;

  function loadFormat(owner, record) {
    if (loadedFormat !== owner) {
      u8.set(record, A.format);
      loadedFormat = owner;
    }
  }
  // The record in A.format is owner's, written there by the library.
  function claimFormat(owner) {
    loadedFormat = owner;
  }

  const decoder = new TextDecoder();

  // The zero-terminated text at pointer (the library's messages).
  function readCString(pointer) {
    let end = pointer;
    while (u8[end] !== 0) ++end;
    return decoder.decode(u8.subarray(pointer, end));
  }

  // The module's memory as the tests watch it: its size, which never
  // changes, the stack pointer, which every call restores, whether the
  // module has an allocator at all, and the longest text a call reads.
  function wasmMemory() {
    return {
      bytes: raw.memory.buffer.byteLength,
      stackPointer: raw.stackSave(),
      hasAllocator: typeof raw.malloc === 'function',
      arenaBytes: layoutWords[1],
      textBytes: TEXTS_BYTES,
    };
  }

  return {
    raw, u8, i32, u32, f64, i64, A, CHUNK, TEXT_BYTES, TEXTS_BYTES,
    FORMAT_BYTES, NOT_INTEGER, decoder, loadFormat, claimFormat, readCString,
    wasmMemory,
  };
}
