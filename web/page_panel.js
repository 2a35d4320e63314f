// The on-screen controls: a panel with a button for every key of the
// controls, for whoever has no keyboard. A button presses its key: the same
// event a keyboard sends, so it goes where keys go and gives the same caption.
'use strict';

const pagePanel = (() => {
  // [what the button shows, its key's KeyboardEvent.code and .key, the key as
  // aria-keyshortcuts names it, what it does]
  const groups = [
    ['Motion', [
      ['Turn about x', ['−', 'ArrowUp', 'ArrowUp', 'ArrowUp', 'Turn about the x axis slower'],
        ['+', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Turn about the x axis faster']],
      ['Turn about y', ['−', 'ArrowLeft', 'ArrowLeft', 'ArrowLeft', 'Turn about the y axis slower'],
        ['+', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'Turn about the y axis faster']],
      ['Turn about z', ['−', 'NumpadDivide', '/', '/', 'Turn about the z axis slower'],
        ['+', 'NumpadMultiply', '*', '*', 'Turn about the z axis faster']],
      ['Drift', ['away', 'NumpadAdd', '+', 'Plus', 'Drift away from you'],
        ['near', 'NumpadSubtract', '-', '-', 'Drift towards you']],
      ['', ['Stop', 'Space', ' ', 'Space', 'Stop all motion']],
    ]],
    ['Shape', [
      ['Arms', ['−', 'KeyZ', 'z', 'Z', 'One arm fewer'], ['+', 'KeyX', 'x', 'X', 'One arm more']],
      ['Rings', ['−', 'KeyA', 'a', 'A', 'One ring fewer'], ['+', 'KeyS', 's', 'S', 'One ring more']],
      ['Twist', ['−', 'KeyB', 'b', 'B', 'Less twist'], ['+', 'KeyN', 'n', 'N', 'More twist']],
      ['Falloff', ['−', 'KeyD', 'd', 'D', 'Less falloff'], ['+', 'KeyF', 'f', 'F', 'More falloff']],
      ['Spread', ['−', 'KeyJ', 'j', 'J', 'Smaller spread'], ['+', 'KeyK', 'k', 'K', 'Larger spread']],
      ['Value A', ['−', 'KeyC', 'c', 'C', 'First auxiliary value lower'], ['+', 'KeyV', 'v', 'V', 'First auxiliary value higher']],
      ['Value B', ['−', 'KeyG', 'g', 'G', 'Second auxiliary value lower'], ['+', 'KeyH', 'h', 'H', 'Second auxiliary value higher']],
      ['Value C', ['−', 'KeyQ', 'q', 'Q', 'Third auxiliary value lower'], ['+', 'KeyW', 'w', 'W', 'Third auxiliary value higher']],
    ]],
    ['Presets', [
      ['', ...[1, 2, 3, 4, 5, 6, 7, 8].map(n => [String(n), `Digit${n}`, String(n), String(n), `Load preset ${n}`])],
      ['', ['Hide / show', 'F3', 'F3', 'F3', 'Hide or show the galaxy']],
    ]],
  ];

  function pressKey(code, key) {
    document.dispatchEvent(new KeyboardEvent('keydown', { code, key, bubbles: true, cancelable: true }));
  }

  function button([text, code, key, shortcut, name]) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = text;
    b.setAttribute('aria-label', name);
    b.setAttribute('aria-keyshortcuts', shortcut);
    b.title = `${name} (${shortcut === ' ' ? 'Space' : shortcut})`;
    b.addEventListener('click', () => pressKey(code, key));
    return b;
  }

  function row([label, ...keys]) {
    const r = document.createElement('div');
    r.className = 'row';
    r.setAttribute('role', 'group');
    if (label) {
      r.setAttribute('aria-label', label);
      const l = document.createElement('span');
      l.textContent = label;
      l.setAttribute('aria-hidden', 'true');
      r.append(l);
    }
    r.append(...keys.map(button));
    return r;
  }

  // Fills the panel and wires its disclosure button (aria-expanded).
  function build(panel, toggle) {
    for (const [title, rows] of groups) {
      const group = document.createElement('section');
      const heading = document.createElement('h2');
      heading.textContent = title;
      group.append(heading, ...rows.map(row));
      panel.append(group);
    }
    toggle.addEventListener('click', () => {
      const open = toggle.getAttribute('aria-expanded') !== 'true';
      toggle.setAttribute('aria-expanded', String(open));
      panel.hidden = !open;
    });
  }

  return { build, pressKey };
})();
