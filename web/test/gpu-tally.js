// What the game's WebGL 2 context holds on the GPU, for the benchmark: put first into the
// page (as a string, run before the game), it follows every buffer, texture and renderbuffer
// the context is given or deletes, and window.gpuTally() lists them with their bytes. Sizes
// are what the game asks for (width x height x the bytes of its format, every mip level);
// a driver may pad them.
function gpuTally() {
  const held = new Map();  // WebGL object -> {kind, bytes, what}
  const levels = new Map();  // texture -> Map(level -> bytes)
  const boundBuffers = new Map();
  const boundTextures = new Map();  // `${unit}:${target}` -> texture
  let unit = 0;
  let renderbuffer = null;
  const gl = WebGL2RenderingContext.prototype;
  const BYTES = {0x1903: 1, 0x8229: 1, 0x8227: 2, 0x822B: 2, 0x1907: 3, 0x1908: 4, 0x8051: 3, 0x8058: 4,
    0x81A5: 2, 0x81A6: 3, 0x88F0: 4, 0x8CAC: 4, 0x8CAD: 8, 0x1909: 1, 0x190A: 2, 0x8D48: 1, 0x881A: 8, 0x8814: 16};
  const TYPE = {0x1401: 1, 0x1403: 2, 0x1405: 4, 0x1406: 4, 0x140B: 2, 0x8D61: 2, 0x84FA: 4};
  // Bytes per pixel of an internal format, or of format x type for the unsized ones.
  const pixel = (internal, format, type) => {
    if (BYTES[internal] && ![0x1903, 0x1907, 0x1908, 0x1909, 0x190A, 0x8227].includes(internal)) return BYTES[internal];
    const channels = {0x1902: 1, 0x84F9: 1, 0x1903: 1, 0x1906: 1, 0x1907: 3, 0x1908: 4, 0x1909: 1, 0x190A: 2, 0x8227: 2}[format || internal] || 4;
    return channels * (TYPE[type] || 1);
  };
  const wrap = (name, after) => {
    const real = gl[name];
    gl[name] = function (...args) {
      const result = real.apply(this, args);
      after.call(this, args, result);
      return result;
    };
  };
  const texture = (target) => boundTextures.get(`${unit}:${target === 0x8513 || target >= 0x8515 && target <= 0x851A ? 0x8513 : target}`);
  const setLevel = (tex, level, bytes) => {
    if (!tex) return;
    if (!levels.has(tex)) levels.set(tex, new Map());
    levels.get(tex).set(level, bytes);
    let total = 0;
    for (const b of levels.get(tex).values()) total += b;
    held.set(tex, {kind: 'texture', bytes: total, what: held.get(tex) && held.get(tex).what || ''});
  };
  wrap('bindBuffer', ([target, buffer]) => boundBuffers.set(target, buffer));
  // (target, size, usage), (target, data, usage) or WebGL 2's (target, data, usage, offset,
  // length): the game's runtime hands its whole heap with an offset and a length.
  wrap('bufferData', ([target, data, , offset, length]) => {
    const buffer = boundBuffers.get(target);
    const kind = target === 0x8893 ? 'index buffer' : target === 0x8A11 ? 'uniform buffer' : 'vertex buffer';
    const bytes = typeof data === 'number' ? data : !data ? 0 : length ? length * (data.BYTES_PER_ELEMENT || 1)
      : data.byteLength - (offset || 0) * (data.BYTES_PER_ELEMENT || 1);
    if (buffer) held.set(buffer, {kind, bytes, what: ''});
  });
  wrap('activeTexture', ([which]) => { unit = which - 0x84C0; });
  wrap('bindTexture', ([target, tex]) => boundTextures.set(`${unit}:${target}`, tex));
  wrap('texImage2D', ([target, level, internal, width, height, border, format, type]) => {
    if (typeof width !== 'number' || typeof height !== 'number') return;  // the image-source forms are unused
    const tex = texture(target);
    setLevel(tex, `${target}:${level}`, width * height * pixel(internal, format, type));
    if (tex && level === 0) held.get(tex).what = `${width} x ${height}`;
  });
  wrap('texStorage2D', ([target, count, internal, width, height]) => {
    const tex = texture(target);
    for (let level = 0; level < count; ++level)
      setLevel(tex, `${target}:${level}`, Math.max(1, width >> level) * Math.max(1, height >> level) * pixel(internal));
    if (tex) held.get(tex).what = `${width} x ${height}`;
  });
  wrap('generateMipmap', ([target]) => {
    const tex = texture(target);
    if (tex && held.has(tex)) held.get(tex).bytes = Math.round(held.get(tex).bytes * 4 / 3);
  });
  wrap('bindRenderbuffer', ([, buffer]) => { renderbuffer = buffer; });
  wrap('renderbufferStorage', ([, internal, width, height]) => {
    if (renderbuffer) held.set(renderbuffer, {kind: 'renderbuffer', bytes: width * height * pixel(internal), what: `${width} x ${height}`});
  });
  wrap('renderbufferStorageMultisample', ([, samples, internal, width, height]) => {
    if (renderbuffer) held.set(renderbuffer, {kind: 'renderbuffer', bytes: width * height * pixel(internal) * Math.max(1, samples),
      what: `${width} x ${height} x ${samples} samples`});
  });
  for (const name of ['deleteBuffer', 'deleteTexture', 'deleteRenderbuffer'])
    wrap(name, ([object]) => { held.delete(object); levels.delete(object); });

  window.gpuTally = () => {
    const kinds = {};
    const largest = [];
    for (const {kind, bytes, what} of held.values()) {
      kinds[kind] = kinds[kind] || {count: 0, bytes: 0};
      kinds[kind].count++;
      kinds[kind].bytes += bytes;
      largest.push({kind, bytes, what});
    }
    largest.sort((a, b) => b.bytes - a.bytes);
    return {kinds, largest: largest.slice(0, 6)};
  };
}

module.exports = {gpuTally: `(${gpuTally})();`};
