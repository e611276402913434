// What the browser tests share: Debian's Chromium with software WebGL, a phone-sized page with
// touch, the built game served from the loopback address, and touches sent through the browser's
// own input pipeline (the DevTools protocol), so the page gets trusted touch events as from a finger.
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';

export const root = resolve(process.env.KURLOS_WEB_ROOT ?? 'build-web/app');
export const shots = resolve(process.env.KURLOS_WEB_SHOTS ?? join(root, '..', 'web-shots'));
mkdirSync(shots, { recursive: true });

export const phone = { width: 360, height: 640 };

export async function start() {
  const server = await serve(root, 0);
  const browser = await chromium.launch({
    executablePath: process.env.KURLOS_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: [
      '--disable-gpu',
      '--enable-unsafe-swiftshader',
      '--use-angle=swiftshader',
      '--autoplay-policy=no-user-gesture-required',
      // Root (CI) cannot use Chromium's sandbox.
      '--no-sandbox',
    ],
  });
  const context = await browser.newContext({
    viewport: phone,
    deviceScaleFactor: 1,
    isMobile: true,
    hasTouch: true,
  });
  const url = (query = '') => `http://127.0.0.1:${server.address().port}/kurlos.html${query}`;
  const stop = async () => {
    await browser.close();
    await new Promise((done) => server.close(done));
  };
  return { browser, context, url, stop };
}

// A page of the context with its console kept (a failing test prints it) and errors collected.
export async function openPage(context) {
  const page = await context.newPage();
  const log = [];
  const errors = [];
  page.on('console', (m) => log.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => errors.push(String(e)));
  const cdp = await context.newCDPSession(page);
  return { page, log, errors, cdp };
}

// Waits for the game to run its first frames after the content was loaded.
export async function waitForGame(page, timeout = 120_000) {
  await page.waitForFunction(() => window.Module && Module.calledRun && Module.kurlosQuery && Module.kurlosQuery() !== null,
    null, { timeout, polling: 200 });
}

export async function query(page) {
  return page.evaluate(() => Module.kurlosQuery());
}

// The game's drawable pixels to the page's CSS pixels.
export async function cssScale(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { x: r.width / c.width, y: r.height / c.height, left: r.left, top: r.top };
  });
}

export function toCss(scale, x, y) {
  return { x: scale.left + x * scale.x, y: scale.top + y * scale.y };
}

export async function touch(cdp, type, point) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: type === 'touchEnd' ? [] : [{ x: point.x, y: point.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
  });
}

// A tap as a finger makes it: down, a short rest, up at the same place.
export async function tap(page, cdp, point) {
  await touch(cdp, 'touchStart', point);
  await page.waitForTimeout(100);
  await touch(cdp, 'touchEnd', point);
}

export async function shoot(page, name) {
  await page.screenshot({ path: join(shots, `${name}.png`) });
}
