// Sound for the engines under Xvfb on a machine without a sound card or server: a private
// PulseAudio server (Debian's pulseaudio) whose only output is a null sink, in a temporary
// folder, so an audio context opens and runs as on a phone and nothing is heard.
const {spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

function startSoundSink() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'starlift-sound-'));
  const socket = path.join(dir, 'native');
  const server = spawn('pulseaudio', ['--daemonize=no', '--exit-idle-time=-1', '-n', '--use-pid-file=no',
    '--disable-shm=yes', '--load=module-null-sink sink_name=silence',
    `--load=module-native-protocol-unix socket=${socket} auth-anonymous=1`],
  {env: {...process.env, HOME: dir, XDG_RUNTIME_DIR: dir}, stdio: 'ignore'});
  const stop = () => {
    server.kill();
    fs.rmSync(dir, {recursive: true, force: true});
  };
  process.on('exit', () => server.kill());  // even when the test ends on an error
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`pulseaudio ended (${code})`)));
    const started = Date.now();
    const ready = () => {
      if (fs.existsSync(socket)) return resolve({env: {PULSE_SERVER: `unix:${socket}`}, stop});
      if (Date.now() - started > 10000) { stop(); return reject(new Error('pulseaudio did not start')); }
      setTimeout(ready, 50);
    };
    ready();
  });
}

module.exports = {startSoundSink};
