// A screen for the engines that need one (Firefox gives WebGL only to a window, WebKitGTK
// always opens one): Debian's Xvfb on a display number it picks itself and reports
// (-displayfd), so tests running side by side never share one.
const {spawn} = require('child_process');

function startXvfb() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
      {stdio: ['ignore', 'ignore', 'pipe', 'pipe']});
    process.on('exit', () => xvfb.kill());  // even when the test ends on an error
    let number = '';
    let errors = '';
    xvfb.stdio[2].on('data', (chunk) => { errors += chunk; });
    xvfb.stdio[3].on('data', (chunk) => {
      number += chunk;
      if (number.includes('\n')) resolve({display: ':' + number.trim(), stop: () => xvfb.kill()});
    });
    xvfb.on('error', reject);
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended (${code}): ${errors.trim().split('\n').pop()}`)));
  });
}

module.exports = {startXvfb};
