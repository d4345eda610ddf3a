#!/usr/bin/env python3
"""Second computation of the engine tests' pinned draws, in plain Python.

mt19937 is written out from its definition (init_genrand seeding, 624-word tempering);
the normal variates follow Boost 1.74's ziggurat step by step (128 layers, the
exponential tail by rejection), over the layer tables that Boost ships, which are read
from its headers. Run once; RandomEngineTest pastes the printed numbers.
"""
import math
import re

N, M = 624, 397


class MT19937:
    def __init__(self, seed):
        self.mt = [seed & 0xFFFFFFFF]
        for i in range(1, N):
            prev = self.mt[-1]
            self.mt.append((1812433253 * (prev ^ (prev >> 30)) + i) & 0xFFFFFFFF)
        self.index = N

    def __call__(self):
        if self.index >= N:
            for i in range(N):
                y = (self.mt[i] & 0x80000000) | (self.mt[(i + 1) % N] & 0x7FFFFFFF)
                self.mt[i] = self.mt[(i + M) % N] ^ (y >> 1) ^ (0x9908B0DF if y & 1 else 0)
            self.index = 0
        y = self.mt[self.index]
        self.index += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        y ^= y >> 18
        return y


def tables(header, name):
    text = open("/usr/include/boost/random/" + header).read()
    out = {}
    for key in ("table_x", "table_y"):
        body = re.search(name + r"<\w+>::" + key + r"\[\d+\] = \{(.*?)\};", text, re.S).group(1)
        out[key] = [float(v) for v in re.findall(r"[-+0-9.eE]+", body)]
    return out["table_x"], out["table_y"]


def uniform01(eng):
    return eng() * 2.0 ** -32


def int_float_pair(eng):
    u = eng()
    bucket = u & 0xFF
    r = (u >> 8) * 2.0 ** -24
    u = eng()
    r += u & ((2 << 28) - 1)
    r *= 0.5 / (1 << 28)
    return r, bucket


def unit_exponential(eng):
    tx, ty = tables("exponential_distribution.hpp", "exponential_table")
    shift = 0.0
    while True:
        f, i = int_float_pair(eng)
        x = f * tx[i]
        if x < tx[i + 1]:
            return shift + x
        if i == 0:
            shift += tx[1]
        else:
            y01 = uniform01(eng)
            y = ty[i] + y01 * (ty[i + 1] - ty[i])
            y_above_ubound = (tx[i] - tx[i + 1]) * y01 - (tx[i] - x)
            y_above_lbound = y - (ty[i + 1] + (tx[i + 1] - x) * ty[i + 1])
            if y_above_ubound < 0 and (y_above_lbound < 0 or y < math.exp(-x)):
                return x + shift


def unit_normal(eng):
    tx, ty = tables("normal_distribution.hpp", "normal_table")
    while True:
        f, i = int_float_pair(eng)
        sign = (i & 1) * 2 - 1
        i >>= 1
        x = f * tx[i]
        if x < tx[i + 1]:
            return x * sign
        if i == 0:
            start = tx[1]
            while True:
                xe = unit_exponential(eng) / start
                ye = unit_exponential(eng)
                if 2 * ye > xe * xe:
                    return (xe + start) * sign
        y01 = uniform01(eng)
        y = ty[i] + y01 * (ty[i + 1] - ty[i])
        if tx[i] >= 1:
            above_u = (tx[i] - tx[i + 1]) * y01 - (tx[i] - x)
            above_l = y - (ty[i] + (tx[i] - x) * ty[i] * tx[i])
        else:
            above_l = (tx[i] - tx[i + 1]) * y01 - (tx[i] - x)
            above_u = y - (ty[i] + (tx[i] - x) * ty[i] * tx[i])
        if above_u < 0 and (above_l < 0 or y < math.exp(-(x * x / 2))):
            return x * sign


eng = MT19937(5489)
print("uniform", [repr(uniform01(eng)) for _ in range(4)])
eng = MT19937(5489)
draws = [unit_normal(eng) for _ in range(30000)]
print("normal", [repr(v) for v in draws[:4]])
tail = next(k for k, v in enumerate(draws) if abs(v) > 3.4426198558966523)
print("first tail draw", tail, repr(draws[tail]))
