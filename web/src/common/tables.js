// What the page's views share: numbers and counts as the slip writes them, and result tables.

export function two(n) {
  return String(n).padStart(2, '0');
}

export const grouped = (n) => n.toLocaleString('en-US');

// One table per result, its title in the caption.
export function table(caption, heads, rows) {
  const t = document.createElement('table');
  t.createCaption().textContent = caption;
  const head = t.createTHead().insertRow();
  for (const h of heads) head.appendChild(document.createElement('th')).textContent = h;
  const body = t.createTBody();
  for (const row of rows) {
    const tr = body.insertRow();
    for (const cell of row) tr.insertCell().textContent = cell;
  }
  return t;
}
