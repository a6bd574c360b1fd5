// The page's one renderer of the engine's sheets: the title in the caption, a body per section
// with its heads, each cell with its role as a class and its tool tip as a title.

function fill(cell, item) {
  cell.textContent = item.text;
  if (item.role && item.role !== 'text') cell.className = `r-${item.role}`;
  if (item.tip) cell.title = item.tip;
  if (item.span) cell.colSpan = item.span;
  if (item.rowSpan) cell.rowSpan = item.rowSpan;
}

// A short row's last cell (a label's value, a head over it, a note) runs across the table.
function spread(cell, i, row, columns) {
  const width = row.reduce((sum, item) => sum + (item.span || 1), 0);
  if (i === row.length - 1 && width < columns && !row[i].rowSpan) cell.colSpan = columns - width + (row[i].span || 1);
}

export function sheetTable(sheet) {
  const t = document.createElement('table');
  t.createCaption().textContent = sheet.title;
  for (const section of sheet.sections) {
    const body = t.createTBody();
    if (section.heads.length === 2 && sheet.columns > 2) body.className = 'labelled';
    if (section.heads.length) {
      const head = body.insertRow();
      section.heads.forEach((item, i) => {
        const th = head.appendChild(document.createElement('th'));
        fill(th, item);
        spread(th, i, section.heads, sheet.columns);
      });
    }
    for (const row of section.rows) {
      const tr = body.insertRow();
      row.forEach((item, i) => {
        const td = tr.insertCell();
        fill(td, item);
        spread(td, i, row, sheet.columns);
      });
    }
  }
  return t;
}
