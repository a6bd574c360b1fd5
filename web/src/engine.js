// The engine compiled from the core, started once per thread.
import LorvikEngine from 'lorvik-engine';

let started = null;

export function engine() {
  if (!started) started = LorvikEngine();
  return started;
}
