// Nicknames: what one may be, and the key under which look-alikes collide.
'use strict';

const MAX_LENGTH = 14;

// Lower-case letters and digits of any script, as NFKC leaves them: no spaces,
// punctuation, symbols, control, zero-width or direction characters (those are
// neither letters nor digits).
const ALLOWED = /^[\p{Ll}\p{Lo}\p{Nd}]+$/u;

/// "" when the name may be stored as it is, else why not. "" (no nickname) may.
function problem(name) {
  if (typeof name !== 'string') return 'a nickname is text';
  if (name === '') return '';
  if (name.normalize('NFKC') !== name) return 'a nickname is stored in its normal form (NFKC)';
  if (name.toLowerCase() !== name) return 'a nickname is lower case';
  if ([...name].length > MAX_LENGTH) return `a nickname has at most ${MAX_LENGTH} characters`;
  if (!ALLOWED.test(name)) return 'a nickname holds letters and digits only';
  return '';
}

// Letters that look like Latin ones, and Latin runs that look like one letter;
// after the marks are stripped. A small table for the scripts a nickname meets
// most (Cyrillic, Greek, digits), not all of Unicode's confusables.
const LOOK_ALIKE = new Map(Object.entries({
  а: 'a', в: 'b', е: 'e', ё: 'e', к: 'k', м: 'm', н: 'h', о: 'o', р: 'p', с: 'c', т: 't', у: 'y', х: 'x',
  і: 'i', ї: 'i', ј: 'j', ѕ: 's', ԁ: 'd', ԛ: 'q', ԝ: 'w', ɡ: 'g', һ: 'h', ӏ: 'l', ь: 'b',
  α: 'a', β: 'b', ε: 'e', η: 'n', ι: 'i', κ: 'k', ν: 'v', ο: 'o', ρ: 'p', τ: 't', υ: 'u', χ: 'x', ω: 'w',
  '0': 'o', '1': 'l', ı: 'i', ł: 'l', ø: 'o', đ: 'd', ħ: 'h',
}));
const RUNS = [['rn', 'm'], ['vv', 'w'], ['cl', 'd']];

/// The look-alike key of a name: two names with one key are refused as one name.
function skeleton(name) {
  let out = '';
  for (const ch of name.normalize('NFKD').replace(/\p{M}/gu, '').toLowerCase()) {
    out += LOOK_ALIKE.get(ch) || ch;
  }
  for (const [run, letter] of RUNS) out = out.split(run).join(letter);
  return out;
}

module.exports = { problem, skeleton, MAX_LENGTH };
