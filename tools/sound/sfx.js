// Renders effect sounds with the jsfxr synthesiser: reads a JSON list of recipes from the file named
// by the first argument and writes each sound as raw 32-bit float mono samples at 44.1 kHz to
// <second argument>/<name>.f32.
//
// A recipe is {"name", "seed", "layers": [{"at": seconds, "gain": factor, "preset": jsfxr preset or
// absent, "params": {jsfxr parameter: value}}]}: each layer starts from the preset rolled with the
// recipe's seed (or from jsfxr's defaults), takes the given parameters over it, and is mixed in at
// its start time. jsfxr draws its presets and its noise from Math.random, which is replaced here by a
// seeded generator, so the same recipes give the same samples.
"use strict";

const fs = require("fs");
const path = require("path");

// mulberry32: a small 32-bit generator with a fixed seed per recipe.
function seeded(seed) {
    let state = seed >>> 0;
    return function () {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

const { Params, SoundEffect } = require("jsfxr");
const RATE = 44100;

function renderLayer(layer) {
    const params = new Params();
    params.sound_vol = 0.5;
    params.sample_rate = RATE;
    params.sample_size = 16;
    if (layer.preset) params[layer.preset]();
    Object.assign(params, layer.params || {});
    params.sample_rate = RATE;
    params.sample_size = 16;
    return new SoundEffect(params).getRawBuffer().normalized;
}

function render(recipe) {
    Math.random = seeded(recipe.seed);
    const parts = recipe.layers.map((layer) => ({
        start: Math.round((layer.at || 0) * RATE),
        gain: layer.gain === undefined ? 1 : layer.gain,
        samples: renderLayer(layer),
    }));
    const length = Math.max(...parts.map((p) => p.start + p.samples.length));
    const mix = new Float32Array(length);
    for (const p of parts)
        for (let i = 0; i < p.samples.length; ++i) mix[p.start + i] += p.gain * p.samples[i];
    return mix;
}

function main() {
    const [recipesFile, outDir] = process.argv.slice(2);
    const recipes = JSON.parse(fs.readFileSync(recipesFile, "utf8"));
    fs.mkdirSync(outDir, { recursive: true });
    for (const recipe of recipes) {
        const samples = render(recipe);
        fs.writeFileSync(path.join(outDir, recipe.name + ".f32"), Buffer.from(samples.buffer));
    }
}

main();
