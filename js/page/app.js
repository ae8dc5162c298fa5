// The timecode calculator: reads the moment the user types, at the rate
// chosen, and shows it every way. Everything it shows comes from the
// ck-timecode API (CKTimecode, set by ck-timecode.js), which computes it
// in the library: labels, frames, rates, feet+frames at the gauge chosen,
// the seconds (a frame is a timestamp of one tick a frame), the conversion
// to another rate and how far its frame starts from the moment, and sums.
// The page itself only reads the inputs and lays out the results; frames
// are BigInt, up to the ±(2^63 − 1) a label can name.
//
// Every input event redraws every panel from the inputs as they are: each
// shows what they give, or says inline why it cannot and shows nothing
// else, never what earlier inputs gave.
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);

  // The rates offered: the package's named rates (RATE_23_976 ...), each
  // as the decimal text of its name, which the library reads back to the
  // rate, and its exact fraction where that is not a whole number. A rate
  // the library gives drop-frame is offered twice, drop-frame ("df") and
  // non-drop ("ndf"); every other rate once, as it has non-drop labels
  // only.
  function namedRates() {
    return Object.entries(ck)
        .filter(([name]) => /^RATE_/.test(name))
        .map(([name, rate]) => [name.slice(5).replace('_', '.'),
                                rate.den === 1 ? undefined :
                                                 `${rate.num}/${rate.den}`]);
  }
  const SEPARATORS = ':;.,';

  // A problem with one input: what to say, and where in the text.
  class InputProblem extends Error {
    constructor(message, text, index) {
      super(message);
      this.text = text;
      this.index = index;
    }
  }

  // Why a panel shows nothing: a result beyond what a label can name, or
  // an input above that does not read.
  class Unavailable extends Error {}

  // The frames a label can name: a 64-bit count, either way.
  const FRAME_MAX = 2n ** 63n - 1n;
  const FRAME_RANGE = '±(2^63 − 1) frames';

  // The inputs, in the order the page reads them.
  const INPUTS = ['value', 'kind', 'rate', 'custom-rate', 'run-on', 'gauge',
                  'to-rate', 'to-rounding', 'duration'];

  // The results panels, and the elements each one fills.
  const PANELS = {
    same: ['out-timecode', 'out-frame', 'out-seconds', 'out-feet'],
    convert: ['out-convert'],
    arith: ['out-arith'],
    strip: ['strip-note', 'strip'],
  };

  let ck = null;
  // The last sum or difference asked for, while the inputs are as it left
  // them: {text} or {problem}; null after any edit.
  let lastOperation = null;

  // --- Reading the inputs ---------------------------------------------------
  // The options of a rate list: [value, text] for each choice.
  function rateChoices() {
    const choices = [];
    for (const [rate, exact] of namedRates()) {
      const name = exact === undefined ? rate : `${rate} (${exact})`;
      if (new ck.Rate(rate).hasDropFrame) {
        choices.push([`${rate}df`, name.replace(/^\S+/, '$& DF')],
                     [`${rate}ndf`, `${rate} NDF`]);
      } else {
        choices.push([rate, name]);
      }
    }
    return choices;
  }

  function fillRates(select) {
    const choices = rateChoices();
    if (select.id === 'rate') choices.push(['custom', 'Other rate…']);
    for (const [value, text] of choices) {
      select.add(new Option(text, value, false,
                            value === select.dataset.default));
    }
  }

  // The gauges offered: the package's named gauges, each said as a width,
  // perforations and frames a foot ("35 mm 3-perf: 64 frames in 3 feet").
  function gaugeName(gauge) {
    const [, width, perforations] = /^(\d+)mm(?:-(\d+)perf)?$/.exec(
        gauge.text);
    return `${width} mm${perforations ? ` ${perforations}-perf` : ''}`;
  }

  function gaugeFrames(gauge) {
    return gauge.den === 1 ? `${gauge.num} frames a foot` :
                             `${gauge.num} frames in ${gauge.den} feet`;
  }

  function fillGauges(select) {
    for (const name of ck.gauges) {
      const gauge = new ck.Gauge(name);
      select.add(new Option(`${gaugeName(gauge)}: ${gaugeFrames(gauge)}`,
                            name, false, name === select.dataset.default));
    }
  }

  function readGauge() {
    const gauge = new ck.Gauge($('gauge').value);
    $('feet-unit').textContent =
        `${gaugeName(gauge)}, ${gaugeFrames(gauge)}`;
    return gauge;
  }

  function readRate() {
    const choice = $('rate').value;
    $('custom-rate-field').hidden = choice !== 'custom';
    if (choice !== 'custom') return new ck.Rate(choice);
    const typed = $('custom-rate').value;
    try {
      return new ck.Rate(typed.trim());
    } catch (error) {
      throw problemOf(error, typed, 'custom-rate',
                      typed.length - typed.trimStart().length);
    }
  }

  function formatOf(rate, options = {}) {
    return new ck.TimecodeFormat(rate, {
      hours: $('run-on').checked ? 'run-on' : 'wrap', negative: true,
      ...options,
    });
  }

  // What the text is, when the user lets the page guess.
  function guessKind(text) {
    if (/[:;]/.test(text)) return 'timecode';
    if (/^[+-]?\d+$/.test(text)) return 'frames';
    if (/s$/i.test(text) || /[./]/.test(text)) return 'seconds';
    return 'timecode';
  }

  // The frame (a BigInt) that text names under format, read as kind.
  function readMoment(text, kind, format) {
    const lead = text.length - text.trimStart().length;
    const body = text.trim();
    const as = kind === 'auto' ? guessKind(body) : kind;
    try {
      if (as === 'frames') return readFrameNumber(body);
      if (as === 'seconds') {
        // Read as written: a rounded time names the frame it was rounded
        // from, and an exact one the frame that holds it.
        const seconds = body.replace(/s$/i, '');
        return ck.secondsTextToFrame(seconds, format.rate, {bigint: true});
      }
      return format.frame(body, {bigint: true});
    } catch (error) {
      throw problemOf(error, text, null, lead);
    }
  }

  function readFrameNumber(text) {
    const match = /^[+-]?\d+$/.exec(text);
    if (match === null) {
      const at = text.search(/[^0-9+-]|(?<=.)[+-]/);
      throw new InputProblem('A frame number is a whole number.', text,
                             at < 0 ? 0 : at);
    }
    const frame = BigInt(text);
    if (frame > FRAME_MAX || frame < -FRAME_MAX) {
      throw new InputProblem('A frame number lies within ±(2^63 − 1).', text,
                             0);
    }
    return frame;
  }

  // The duration typed, as frames (a BigInt) of lengths, the moment's
  // format for durations.
  function readDuration(lengths) {
    const text = $('duration').value;
    const body = text.trim();
    try {
      return /^[+-]?\d+$/.test(body) ? readFrameNumber(body) :
                                        lengths.frame(body, {bigint: true});
    } catch (error) {
      throw problemOf(error, text, null,
                      text.length - text.trimStart().length);
    }
  }

  // An InputProblem from a library error, placed in the untrimmed text.
  function problemOf(error, text, field, lead = 0) {
    if (error instanceof InputProblem) {
      return new InputProblem(error.message, text, error.index + lead);
    }
    if (error instanceof ck.CKError) {
      const index = error instanceof ck.ParseError ? error.index + lead : 0;
      const problem = new InputProblem(capitalise(error.reason), text, index);
      problem.field = field;
      return problem;
    }
    return new InputProblem(error.message, text, 0);
  }

  function capitalise(text) {
    return text.charAt(0).toUpperCase() + text.slice(1) + '.';
  }

  // --- Showing problems -----------------------------------------------------
  // Shows problem under the input id (or clears it): the message, and the
  // text with the offending characters marked: from the first one the
  // library names to the end of its field.
  function showProblem(id, problem) {
    const input = $(id);
    const box = $(`${id}-error`);
    if (problem === null) {
      input.removeAttribute('aria-invalid');
      box.hidden = true;
      box.replaceChildren();
      return;
    }
    input.setAttribute('aria-invalid', 'true');
    const {text, index} = problem;
    let end = index + 1;
    while (end < text.length && !SEPARATORS.includes(text[end]) &&
           SEPARATORS.includes(text[index]) === false) {
      ++end;
    }
    const message = document.createElement('p');
    message.textContent = problem.message;
    const echo = document.createElement('p');
    echo.className = 'echo';
    const code = document.createElement('code');
    const mark = document.createElement('mark');
    mark.textContent = index < text.length ? text.slice(index, end) : '\u2038';
    code.append(text.slice(0, index), mark, text.slice(end));
    const where = document.createElement('span');
    where.className = 'hint';
    where.textContent = index < text.length ?
        ` (marked: from character ${index + 1})` :
        ' (something is missing at the end)';
    echo.append(code, where);
    box.replaceChildren(message, echo);
    box.hidden = false;
  }

  // --- Showing numbers ------------------------------------------------------
  // A frame or a count as the page shows it: thin spaces between
  // thousands, a minus sign.
  function group(n) {
    return n.toString().replace(/\B(?=(\d{3})+(?!\d))/g, '\u2009')
        .replace('-', '−');
  }

  // --- Showing the moment ---------------------------------------------------
  // With hours that wrap, the label is the moment's on a 24-hour clock,
  // both ways: frame -1 is the day before's last label. It then names the
  // moment's frame of its day, which is said when it is another.
  function showMoment(frame, format, gauge) {
    const label = format.label(frame);
    const ofDay = format.frame(label, {bigint: true});
    $('out-timecode').replaceChildren(label);
    if (ofDay !== frame) {
      appendSmall($('out-timecode'),
                  `wrapped at 24 hours: frame ${group(ofDay)} of its day`);
    }
    $('out-frame').textContent = group(frame);
    // The frame's start: tick `frame` of one tick a frame. Whole seconds
    // as they are; else six decimals, rounded to nearest, and the exact
    // value (a decimal, or the fraction in lowest terms) where six
    // decimals do not hold it.
    const start = new ck.Timestamp(frame, ck.Timebase.ofRate(format.rate));
    const exact = start.secondsText();
    if (/^-?\d+$/.test(exact)) {
      $('out-seconds').replaceChildren(`${group(exact)} s`);
    } else {
      $('out-seconds').replaceChildren(
          `${start.secondsText(6).replace('-', '−')} s`);
      if (!/^-?\d+\.\d{1,6}$/.test(exact)) {
        appendSmall($('out-seconds'), `exactly ${exact} s`);
      }
    }
    // The library's feet+frames, its sign shown as the page shows signs.
    $('out-feet').textContent = gauge.feetFrames(frame).replace(/^-/, '−');
  }

  function appendSmall(element, text) {
    const small = document.createElement('small');
    small.textContent = text;
    element.append(small);
  }

  function showConversion(frame, format) {
    const target = formatOf(new ck.Rate($('to-rate').value));
    const from = format.rate;
    const to = target.rate;
    const rounding = $('to-rounding').value;
    let converted;
    try {
      converted = ck.frameToFrame(frame, from, to, rounding, {bigint: true});
    } catch (error) {
      if (!(error instanceof ck.OverflowError)) throw error;
      throw new Unavailable(
          `At ${to.num}/${to.den} fps this moment is a frame beyond the ${
              FRAME_RANGE} a label can name.`);
    }
    // How far the target frame's start lies from the moment: the exact
    // difference of the two starts, rounded to the microsecond and shown
    // in milliseconds (microseconds are thousandths of a millisecond, so
    // the count of them read as ticks of 1/1000 s is the milliseconds).
    const moment = new ck.Timestamp(frame, ck.Timebase.ofRate(from));
    const start = new ck.Timestamp(converted, ck.Timebase.ofRate(to));
    const micro = start.sub(moment, ck.TIMEBASE_US, 'nearest');
    const ms = new ck.Timestamp(micro.ticks, ck.TIMEBASE_MS).secondsText(3)
                   .replace(/^-/, '−').replace(/^(?!−)/, '+');
    const off = start.equals(moment) ? 'starts exactly at the moment' :
                                       `starts ${ms} ms from the moment`;
    const out = $('out-convert');
    out.replaceChildren(`${target.label(converted)}  ·  frame ${
        group(converted)}`);
    appendSmall(out, `At ${to.num}/${to.den} fps; this frame ${off}.`);
  }

  function pad(n, digits) {
    return String(n).padStart(digits, '0');
  }

  // The labels on both sides of the start of the moment's minute; those
  // drop-frame skips drawn as skipped, and none beyond the frames a label
  // can name.
  function showStrip(frame, format) {
    const strip = $('strip');
    const note = $('strip-note');
    strip.replaceChildren();
    if (!format.dropFrame) {
      note.textContent = `No labels are skipped at ${
          format.rate.num}/${format.rate.den} non-drop: every label is a ` +
          'frame.';
      return;
    }
    const parts = format.parts(frame);
    const start = {hours: parts.hours, minutes: parts.minutes};
    // The first label of the minute: its :00 label, or when the library
    // has no such label (drop-frame skips it), the first after those
    // skipped.
    let skips = false;
    let first;
    try {
      first = format.frameOfParts(start, {bigint: true});
    } catch (error) {
      if (error?.code !== ck.codes.ParseNoSuchLabel) throw error;
      skips = true;
      first = format.frameOfParts(format.nextParts(start), {bigint: true});
    }
    const shown = 3;
    const minute = `${pad(parts.hours, 2)}:${pad(parts.minutes, 2)}`;
    const skipped = `${minute}:00;${pad(0, format.frameDigits)} to ;${
        pad(format.dropLabels - 1, format.frameDigits)}`;
    note.textContent = skips ?
        `Minute ${minute} skips the labels ${skipped}. No frame is ` +
            'dropped: the labels jump ahead so that they keep time with ' +
            'the clock.' :
        `Minute ${minute} is divisible by ten: no labels are skipped here ` +
            `(${format.dropLabels} at the start of every other minute).`;
    const items = [];
    for (let k = BigInt(shown); k >= 1n; --k) {
      items.push({frame: first - k});
    }
    if (skips) {
      for (let k = 0; k < format.dropLabels; ++k) {
        items.push({skipped: `${minute}:00;${pad(k, format.frameDigits)}`});
      }
    }
    for (let k = 0n; k < BigInt(shown) && first + k <= FRAME_MAX; ++k) {
      items.push({frame: first + k});
    }
    // The moment's own label: on the clock, or a duration's magnitude.
    const current = format.frameOfParts({...parts, negative: false},
                                        {bigint: true});
    for (const item of items) {
      const li = document.createElement('li');
      const label = document.createElement('span');
      label.className = 'label';
      const what = document.createElement('span');
      what.className = 'what';
      if (item.skipped !== undefined) {
        li.className = 'skipped';
        label.textContent = item.skipped;
        what.textContent = 'skipped';
      } else {
        label.textContent = format.label(item.frame);
        what.textContent = `frame ${group(item.frame)}`;
        if (item.frame === current) li.setAttribute('aria-current', 'true');
      }
      li.append(label, what);
      strip.append(li);
    }
  }

  function showOperation() {
    $('out-arith').textContent = lastOperation?.text ?? '';
  }

  // --- The whole page -------------------------------------------------------
  // The inputs as they are, in one text: what each panel is marked with
  // when drawn (data-inputs), so that a panel drawn from other inputs can
  // be told.
  function inputsKey() {
    return JSON.stringify(INPUTS.map((id) => {
      const input = $(id);
      return input.type === 'checkbox' ? input.checked : input.value;
    }));
  }

  // Reads every input, showing each one's problem at it (or clearing it):
  // { gauge, rate, format, frame, lengths, duration, missing }, where missing
  // says why there is no moment, and duration is undefined when it does
  // not read. An input that cannot be judged without one before it has
  // no problem shown.
  function readInputs() {
    const state = {gauge: readGauge()};
    try {
      state.rate = readRate();
      state.format = formatOf(state.rate);
      showProblem('custom-rate', null);
    } catch (error) {
      showProblem('custom-rate', problemOf(error, $('custom-rate').value,
                                           'custom-rate'));
      showProblem('value', null);
      showProblem('duration', null);
      state.missing = 'the rate above does not read';
      return state;
    }
    try {
      state.frame = readMoment($('value').value, $('kind').value,
                               state.format);
      showProblem('value', null);
    } catch (problem) {
      showProblem('value', problem);
      state.missing = 'the moment above does not read';
    }
    state.lengths = ck.TimecodeFormat.duration(state.format.rate,
                                               {drop: state.format.dropFrame});
    try {
      state.duration = readDuration(state.lengths);
      showProblem('duration', null);
    } catch (problem) {
      showProblem('duration', problem);
    }
    return state;
  }

  // Draws panel id with draw(); when draw throws, empties the panel and
  // says why in its error box. Either way marks the panel with inputs.
  function drawPanel(id, inputs, draw) {
    const box = $(`${id}-error`);
    try {
      draw();
      box.hidden = true;
      box.replaceChildren();
    } catch (error) {
      for (const element of PANELS[id]) $(element).replaceChildren();
      const message = document.createElement('p');
      message.textContent = panelMessage(error);
      box.replaceChildren(message);
      box.hidden = false;
    }
    $(`${id}-panel`).dataset.inputs = inputs;
  }

  function panelMessage(error) {
    if (error instanceof Unavailable || error instanceof InputProblem) {
      return error.message;
    }
    if (ck !== null && error instanceof ck.CKError) {
      return capitalise(error.reason);
    }
    // Not a result the page expects: shown, and reported as the bug it is.
    console.error(error);
    return `This cannot be shown: ${error.message}`;
  }

  // Reads everything and draws every panel: each shows what the inputs
  // give, or why it cannot. event is the edit that asks, if any: an edit
  // makes the last sum or difference history, no longer shown.
  function update(event) {
    if (event !== undefined) lastOperation = null;
    const inputs = inputsKey();
    const state = readInputs();
    const need = () => {
      if (state.missing !== undefined) {
        throw new Unavailable(`Nothing to show: ${state.missing}.`);
      }
      return state.frame;
    };
    drawPanel('same', inputs,
              () => showMoment(need(), state.format, state.gauge));
    drawPanel('convert', inputs, () => showConversion(need(), state.format));
    drawPanel('strip', inputs, () => showStrip(need(), state.format));
    drawPanel('arith', inputs, () => {
      need();
      if (lastOperation?.problem) throw lastOperation.problem;
      showOperation();
    });
    if (state.missing === undefined) {
      document.documentElement.dataset.frame = state.frame.toString();
    } else {
      delete document.documentElement.dataset.frame;
    }
  }

  // Adds (sign 1n) or subtracts (-1n) the duration to the moment; the
  // result replaces the moment, as a label. A result beyond the frames a
  // label can name leaves the moment as it was and says so.
  function operate(sign) {
    const state = readInputs();
    lastOperation = null;
    if (state.missing !== undefined || state.duration === undefined) {
      update();
      return;
    }
    const {format, frame, duration, lengths} = state;
    // The sum of two timestamps of one tick a frame, in the library.
    const frames = ck.Timebase.ofRate(format.rate);
    const moment = new ck.Timestamp(frame, frames);
    const length = new ck.Timestamp(duration, frames);
    let result = null;
    try {
      result = (sign > 0n ? moment.add(length) : moment.sub(length)).ticks;
    } catch (error) {
      if (!(error instanceof ck.OverflowError)) throw error;
    }
    if (result === null || result < -FRAME_MAX) {
      lastOperation = {
        problem: new Unavailable(
            `${format.label(frame)} ${sign > 0n ? '+' : '−'} ${
                lengths.label(duration)} is a frame beyond the ${
                FRAME_RANGE} a label can name.`),
      };
      update();
      return;
    }
    // The label is the library's: with hours that wrap, the result on the
    // 24-hour clock, before 0 the day before's.
    lastOperation = {
      text: `${format.label(frame)} ${sign > 0n ? '+' : '−'} ${
          lengths.label(duration)} = ${format.label(result)}`,
    };
    $('value').value = format.label(result);
    $('kind').value = 'auto';
    update();
  }

  function start(api) {
    ck = api;
    fillRates($('rate'));
    fillRates($('to-rate'));
    fillGauges($('gauge'));
    const form = $('calculator');
    form.addEventListener('input', update);
    form.addEventListener('change', update);
    form.addEventListener('submit', (event) => event.preventDefault());
    $('add').addEventListener('click', () => operate(1n));
    $('subtract').addEventListener('click', () => operate(-1n));
    $('duration').addEventListener('keydown', (event) => {
      if (event.key === 'Enter') {
        event.preventDefault();
        operate(event.shiftKey ? -1n : 1n);
      }
    });
    update();
    document.documentElement.dataset.ready = 'true';
  }

  function failed(error) {
    const box = $('load-error');
    box.textContent = `The calculator could not start: ${error.message}`;
    box.hidden = false;
    document.documentElement.dataset.ready = 'failed';
  }

  if (typeof CKTimecode === 'undefined') {
    failed(new Error('ck-timecode.js did not load'));
  } else {
    CKTimecode.then(start, failed);
  }
})();
