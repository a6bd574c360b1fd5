// The engine compiled from the core, started once per thread. Its source is bundled once: the page
// makes it from the text, and the worker gets the same text in front of its own.
import engineSource from 'lorvik-engine-source';

let started = null;

export { engineSource };

export function engine() {
  if (!started) {
    const factory = new Function(`${engineSource}\nreturn LorvikEngine;`)();
    started = factory();
  }
  return started;
}
