#!/usr/bin/env python3
"""Write the Tevaris sample saved-flights folders.

One folder per aircraft of the fleet:

    samples/<AIRCRAFT>/Flight Simulator Files/Tevaris.FLT
    samples/<AIRCRAFT>/Flight Simulator Files/<plan name>.pln

Every line of every written file ends with CR LF, the last one included.
The files are plain ASCII, except one Windows-1252 byte (0xFC, u-umlaut) in
the departure_name of the RJ85 plan ("Z\\xfcrich").

Python 3, standard library only, deterministic: running it again writes the
same bytes.  Run it from anywhere:

    python3 samples/make_samples.py
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = "Flight Simulator Files"
CRLF = b"\r\n"
ENCODING = "cp1252"


# ---------------------------------------------------------------------------
# Airports: ICAO -> (name, latitude, longitude, elevation in feet)
# ---------------------------------------------------------------------------
AIRPORTS = {
    "EDDF": ("Frankfurt Main", 50.0333, 8.5717, 364),
    "LIRF": ("Rome Fiumicino", 41.8003, 12.2389, 15),
    "EDDM": ("Munich Franz Josef Strauss", 48.3538, 11.7861, 1487),
    "LOWW": ("Vienna Schwechat", 48.1103, 16.5697, 600),
    "LFPG": ("Paris Charles de Gaulle", 49.0097, 2.5478, 392),
    "LEMD": ("Madrid Barajas", 40.4719, -3.5626, 1998),
    "EDDL": ("Dusseldorf International", 51.2895, 6.7668, 147),
    "LTAI": ("Antalya", 36.8987, 30.8005, 177),
    "EGLL": ("London Heathrow", 51.4775, -0.4614, 83),
    "KJFK": ("New York John F Kennedy Intl", 40.6398, -73.7789, 13),
    "LSZH": ("Z\xfcrich", 47.4581, 8.5481, 1416),
    "LIMC": ("Milan Malpensa", 45.6306, 8.7281, 768),
}


# ---------------------------------------------------------------------------
# The six samples
# ---------------------------------------------------------------------------
# route: (region, ident, type, fraction along the great circle, sideways
#         offset in degrees of latitude); the airports are added around it.
SAMPLES = [
    {
        "folder": "B737",
        "aircraft": "Tevaris Boeing 737-400",
        "dep": "EDDF", "dest": "LIRF",
        "cruise": 41000,          # above the 737-400's 39000 ft limit, on purpose
        "fuel": (20.0, 95.0, 95.0),
        "engines": 2,
        "callsign": ("TVR", "412"),
        "heading": 249.0, "gate": (0.0021, -0.0094),
        "com1": "121.900", "com2": "118.780", "nav1": "114.200", "nav2": "116.000",
        "xpdr": "4615", "time": (10, 14, 25, 30),
        "weight": (18240, 6230),
        "route": [
            ("ED", "RUDEK", "I", 0.10, 0.02),
            ("ED", "GLT", "V", 0.22, -0.04),
            ("LO", "ABEKO", "I", 0.33, 0.03),
            ("LI", "TRASA", "I", 0.44, -0.02),
            ("LI", "MOVAR", "I", 0.57, 0.05),
            ("LI", "FLZ", "V", 0.70, -0.03),
            ("LI", "TIDRO", "I", 0.82, 0.02),
            ("LI", "OSTAN", "I", 0.93, -0.01),
        ],
    },
    {
        "folder": "CRJ",
        "aircraft": "Tevaris CRJ 100",
        "dep": "EDDM", "dest": "LOWW",
        "cruise": 25000,
        "fuel": (10.0, 60.0, 60.0),
        "engines": 2,
        "callsign": ("TVR", "2731"),
        "heading": 84.0, "gate": (-0.0032, 0.0041),
        "com1": "121.725", "com2": "120.775", "nav1": "112.300", "nav2": "115.500",
        "xpdr": "2247", "time": (3, 7, 5, 45),
        "weight": (7480, 2210),
        "route": [
            ("ED", "ERLOV", "I", 0.14, 0.03),
            ("ED", "RDG", "V", 0.30, -0.02),
            ("LO", "SALUN", "I", 0.47, 0.02),
            ("LO", "LNZ", "V", 0.62, -0.03),
            ("LO", "BUKAR", "I", 0.80, 0.02),
        ],
    },
    {
        "folder": "A320",
        "aircraft": "Tevaris Airbus A320-200",
        "dep": "LFPG", "dest": "LEMD",
        "cruise": 36000,
        "fuel": (30.0, 85.5, 85.5),
        "engines": 2,
        "callsign": ("TVR", "1088"),
        "heading": 265.0, "gate": (0.0048, 0.0065),
        "com1": "121.600", "com2": "119.250", "nav1": "115.900", "nav2": "113.450",
        "xpdr": "3521", "time": (3, 18, 9, 15),
        "weight": (15900, 4870),
        "route": [
            ("LF", "OKRIM", "I", 0.09, 0.02),
            ("LF", "CHR", "V", 0.20, -0.03),
            ("LF", "BELIX", "I", 0.34, 0.04),
            ("LF", "PTV", "V", 0.47, -0.02),
            ("LF", "NAVIS", "I", 0.60, 0.03),
            ("LE", "DURAG", "I", 0.74, -0.04),
            ("LE", "SRA", "V", 0.86, 0.02),
            ("LE", "TOBEK", "I", 0.95, -0.01),
        ],
    },
    {
        "folder": "A300",
        "aircraft": "Tevaris Airbus A300-600",
        "dep": "EDDL", "dest": "LTAI",
        "cruise": 35000,
        "fuel": (55.0, 90.0, 90.0),
        "engines": 2,
        "callsign": ("TVR", "6604"),
        "heading": 233.0, "gate": (-0.0027, 0.0052),
        "com1": "121.775", "com2": "119.400", "nav1": "115.150", "nav2": "112.150",
        "xpdr": "5036", "time": (8, 2, 6, 50),
        "weight": (30150, 8960),
        "route": [
            ("ED", "GEVRI", "I", 0.07, 0.03),
            ("ED", "BKN", "V", 0.16, -0.04),
            ("LO", "UMLAT", "I", 0.26, 0.05),
            ("LH", "ORVAN", "I", 0.36, -0.03),
            ("LY", "PETUK", "I", 0.47, 0.04),
            ("LY", "ARD", "V", 0.58, -0.05),
            ("LB", "ZEMIL", "I", 0.69, 0.03),
            ("LT", "KOMIS", "I", 0.79, -0.02),
            ("LT", "AFY", "V", 0.88, 0.04),
            ("LT", "RUPEL", "I", 0.96, -0.01),
        ],
    },
    {
        "folder": "B747",
        "aircraft": "Tevaris Boeing 747-400",
        "dep": "EGLL", "dest": "KJFK",
        "cruise": 36000,
        # Center, LeftMain, RightMain, LeftAux, RightAux, Center 2
        "fuel": (62.0, 88.0, 88.0, 95.0, 95.0, 70.0),
        "engines": 4,
        "callsign": ("TVR", "7"),
        "heading": 270.0, "gate": (-0.0012, 0.0105),
        "com1": "121.850", "com2": "127.525", "nav1": "113.600", "nav2": "114.750",
        "xpdr": "6710", "time": (8, 26, 10, 20),
        "weight": (54300, 21800),
        "route": [
            ("EG", "WIDOR", "I", 0.04, 0.03),
            ("EI", "BRW", "V", 0.08, -0.04),
            ("EI", "ROSNA", "I", 0.15, 0.05),
            ("", "55N20", "I", 0.25, 0.00),
            ("", "55N30", "I", 0.37, 0.00),
            ("", "54N40", "I", 0.49, 0.00),
            ("", "52N50", "I", 0.62, 0.00),
            ("CY", "TUDEP", "I", 0.74, -0.05),
            ("CY", "HLX", "V", 0.82, 0.04),
            ("K6", "ELVUS", "I", 0.91, -0.03),
            ("K6", "BEKOL", "I", 0.97, 0.02),
        ],
    },
    {
        "folder": "RJ85",
        "aircraft": "Tevaris RJ-85",
        "dep": "LSZH", "dest": "LIMC",
        "cruise": 21000,
        "fuel": (12.5, 70.0, 70.0),
        "engines": 4,
        "callsign": ("TVR", "3390"),
        "heading": 160.0, "gate": (0.0036, -0.0028),
        "com1": "121.800", "com2": "118.100", "nav1": "114.850", "nav2": "113.900",
        "xpdr": "1124", "time": (6, 30, 7, 5),
        "weight": (9880, 2640),
        "route": [
            ("LS", "KEBUD", "I", 0.18, 0.02),
            ("LS", "GTR", "V", 0.38, -0.03),
            ("LS", "ROLAV", "I", 0.58, 0.03),
            ("LI", "SRN", "V", 0.78, -0.02),
        ],
    },
]


# ---------------------------------------------------------------------------
# Formatting helpers
# ---------------------------------------------------------------------------
def deg_min(value, positive, negative, width):
    """Degrees and decimal minutes, plan style: N50* 02.00' / E008* 34.30'."""
    hemi = positive if value >= 0 else negative
    value = abs(value)
    hundredths = int(round(value * 6000))       # minutes * 100
    degrees, rest = divmod(hundredths, 6000)
    minutes = rest / 100.0
    return "%s%0*d* %05.2f'" % (hemi, width, degrees, minutes)


def plan_lat(value):
    return deg_min(value, "N", "S", 2)


def plan_lon(value):
    return deg_min(value, "E", "W", 3)


def deg_min_sec(value, positive, negative):
    """Degrees, minutes, seconds, saved-flight style: N50* 02' 07.32"."""
    hemi = positive if value >= 0 else negative
    value = abs(value)
    hundredths = int(round(value * 360000))     # seconds * 100
    degrees, rest = divmod(hundredths, 360000)
    minutes, rest = divmod(rest, 6000)
    seconds = rest / 100.0
    return "%s%d* %02d' %05.2f\"" % (hemi, degrees, minutes, seconds)


def elevation(feet):
    """Exactly ten characters: sign, six digits, point, two decimals."""
    text = "%+010.2f" % float(feet)
    assert len(text) == 10, text
    return text


def pct(value):
    return "%.6f" % value


def great_circle(lat1, lon1, lat2, lon2, fraction):
    """Point at a fraction of the great circle from point 1 to point 2."""
    p1, l1, p2, l2 = (math.radians(v) for v in (lat1, lon1, lat2, lon2))
    d = 2 * math.asin(math.sqrt(math.sin((p2 - p1) / 2) ** 2
                                + math.cos(p1) * math.cos(p2) * math.sin((l2 - l1) / 2) ** 2))
    a = math.sin((1 - fraction) * d) / math.sin(d)
    b = math.sin(fraction * d) / math.sin(d)
    x = a * math.cos(p1) * math.cos(l1) + b * math.cos(p2) * math.cos(l2)
    y = a * math.cos(p1) * math.sin(l1) + b * math.cos(p2) * math.sin(l2)
    z = a * math.sin(p1) + b * math.sin(p2)
    return (math.degrees(math.atan2(z, math.hypot(x, y))), math.degrees(math.atan2(y, x)))


def oceanic_point(ident):
    """'55N20' -> (55.0, -20.0): a whole-degree North Atlantic point."""
    return (float(ident[:2]), -float(ident[3:]))


def plan_name(sample):
    return "%s to %s" % (sample["dep"], sample["dest"])


# ---------------------------------------------------------------------------
# The flight plan (.pln)
# ---------------------------------------------------------------------------
def make_plan(sample):
    dep, dest = sample["dep"], sample["dest"]
    dep_name, dep_lat, dep_lon, dep_elev = AIRPORTS[dep]
    dest_name, dest_lat, dest_lon, dest_elev = AIRPORTS[dest]

    def position(lat, lon, elev):
        return "%s, %s, %s" % (plan_lat(lat), plan_lon(lon), elevation(elev))

    lines = [
        "[flightplan]",
        "AppVersion=9.1.40901",
        "title=%s" % plan_name(sample),
        "description=%s, %s" % (dep, dest),
        "type=IFR",
        "routetype=1",
        "cruising_altitude=%d" % sample["cruise"],
        "departure_id=%s, %s" % (dep, position(dep_lat, dep_lon, dep_elev)),
        "departure_position=1",
        "destination_id=%s, %s" % (dest, position(dest_lat, dest_lon, dest_elev)),
        "departure_name=%s" % dep_name,
        "destination_name=%s" % dest_name,
        "alternate_name=",
    ]
    points = [("", dep, "A", dep_lat, dep_lon, dep_elev)]
    for region, ident, kind, fraction, offset in sample["route"]:
        if ident[:2].isdigit() and ident[2] == "N":
            lat, lon = oceanic_point(ident)
        else:
            lat, lon = great_circle(dep_lat, dep_lon, dest_lat, dest_lon, fraction)
            lat += offset
            lon -= offset
        points.append((region, ident, kind, lat, lon, 0))
    points.append(("", dest, "A", dest_lat, dest_lon, dest_elev))
    for number, (region, ident, kind, lat, lon, elev) in enumerate(points):
        lines.append("waypoint.%d=%s, %s, , %s, %s, %s," % (
            number, region, ident, ident, kind, position(lat, lon, elev)))
    return lines


# ---------------------------------------------------------------------------
# The saved flight (Tevaris.FLT)
# ---------------------------------------------------------------------------
def make_flight(sample):
    dep = sample["dep"]
    _, dep_lat, dep_lon, dep_elev = AIRPORTS[dep]
    lat = dep_lat + sample["gate"][0]
    lon = dep_lon + sample["gate"][1]
    airline, number = sample["callsign"]
    month, day, hour, minute = sample["time"]
    season = ("Winter", "Winter", "Spring", "Spring", "Spring", "Summer",
              "Summer", "Summer", "Fall", "Fall", "Fall", "Winter")[month - 1]
    # 2004 is a leap year.
    day_of_year = (0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335)[month - 1] + day
    empty_weight, payload = sample["weight"]

    lines = [
        "[Main]",
        "Title=Tevaris flight",
        "Description=Saved at the gate in %s, ready for the flight plan %s."
        % (dep, plan_name(sample)),
        "AppVersion=9.1.40901",
        "FlightVersion=1",
        "",
        "[Window.1]",
        "Order=0",
        "Active=True",
        "Undocked=False",
        "Maximized=1",
        "ScreenUniCoords=0, 0, 8192, 6144",
        "UndocCoords=0, 0, 0, 0",
        "CurrentCamera=Virtual Cockpit",
        "",
        "[Window.2]",
        "Order=1",
        "Active=False",
        "Undocked=False",
        "Maximized=0",
        "ScreenUniCoords=5120, 0, 3072, 2304",
        "UndocCoords=0, 0, 0, 0",
        "CurrentCamera=Spot",
        "",
        "[SimScheduler]",
        "SimulationRate=1.000000",
        "",
        "[Options]",
        "Sound=True",
        "Pause=False",
        "PauseOnTaskSwitch=True",
        "ShowTimeouts=True",
        "RealismLevel=85",
        "CrashDetection=True",
        "",
        "[DateTimeSeason]",
        "Season=%s" % season,
        "Year=2004",
        "Day=%d" % day_of_year,
        "Hours=%d" % hour,
        "Minutes=%d" % minute,
        "Seconds=0",
        "",
        "[Sim.0]",
        "Aircraft=%s" % sample["aircraft"],
        "Livery=0",
        "",
        "[SimVars.0]",
        "Latitude=%s" % deg_min_sec(lat, "N", "S"),
        "Longitude=%s" % deg_min_sec(lon, "E", "W"),
        "Altitude=%s" % elevation(dep_elev),
        "Pitch=0.000000",
        "Bank=0.000000",
        "Heading=%.6f" % sample["heading"],
        "VelocityBodyX=0.000000",
        "VelocityBodyY=0.000000",
        "VelocityBodyZ=0.000000",
        "SimOnGround=True",
        "OnGround=True",
        "ParkingBrake=True",
        "Flaps=0.000000",
        "Gear=1.000000",
        "EmptyWeight=%d" % empty_weight,
        "PayloadWeight=%d" % payload,
        "",
    ]
    for engine in range(1, sample["engines"] + 1):
        lines += [
            "[Engine Parameters.%d.0]" % engine,
            "ThrottleLeverPct=0.000000",
            "MixtureLeverPct=100.000000",
            "Pct Engine RPM=0.000000",
            "Combustion=False",
            "StarterSwitch=False",
            "",
        ]
    lines += [
        "[Electrical.0]",
        "BatterySwitch=True",
        "GeneratorSwitch=False",
        "ExternalPower=True",
        "",
        "[Avionics.0]",
        "AvionicsSwitch=True",
        "Comm1Active=%s" % sample["com1"],
        "Comm1Standby=%s" % sample["com2"],
        "Nav1Active=%s" % sample["nav1"],
        "Nav2Active=%s" % sample["nav2"],
        "Transponder=%s" % sample["xpdr"],
        "",
        "[Autopilot.0]",
        "AutopilotMaster=False",
        "FlightDirector=True",
        "AltitudeHold=False",
        "AltitudeSelected=%d" % min(sample["cruise"], 10000),
        "HeadingSelected=%d" % int(sample["heading"]),
        "AirspeedSelected=250",
        "",
        "[fuel]",
    ]
    fuel = sample["fuel"]
    if len(fuel) == 3:
        center, left, right = fuel
        lines += [
            "Center=%s" % pct(center),
            "LeftMain=%s" % pct(left),
            "RightMain=%s" % pct(right),
            "LeftAux=0.000000",
            "RightAux=0.000000",
            "LeftTip=0.000000",
            "RightTip=0.000000",
            "External1=0.000000",
            "External2=0.000000",
        ]
    else:
        center, left, right, left_aux, right_aux, center2 = fuel
        lines += [
            "Center=%s" % pct(center),
            "LeftMain=%s" % pct(left),
            "RightMain=%s" % pct(right),
            "LeftAux=%s" % pct(left_aux),
            "RightAux=%s" % pct(right_aux),
            "Center 2=%s" % pct(center2),
            "Center3=0.000000",
            "LeftTip=0.000000",
            "RightTip=0.000000",
            "External1=0.000000",
            "External2=0.000000",
        ]
    lines += [
        "",
        "[GPS_Engine]",
        "FILENAME=%s" % plan_name(sample),
        "ActiveWaypoint=1",
        "DirectTo=False",
        "ApproachLoaded=False",
        "",
        "[ATC_Aircraft.0]",
        "ActiveFlightPlan=True",
        "RequestedFlightPlan=True",
        "AcState=ACSTATE_PARKED",
        "AirlineCallsign=TEVARIS",
        "Airline=%s" % airline,
        "FlightNumber=%s" % number,
        "",
        "[Slew]",
        "Active=False",
        "",
        "[Weather]",
        "WeatherType=Clear",
    ]
    return lines


# ---------------------------------------------------------------------------
def write_lines(path, lines):
    data = b"".join(line.encode(ENCODING) + CRLF for line in lines)
    with open(path, "wb") as handle:
        handle.write(data)


def main():
    for sample in SAMPLES:
        folder = os.path.join(HERE, sample["folder"], FOLDER)
        os.makedirs(folder, exist_ok=True)
        write_lines(os.path.join(folder, "Tevaris.FLT"), make_flight(sample))
        write_lines(os.path.join(folder, plan_name(sample) + ".pln"), make_plan(sample))
        print("%-5s %s/%s: Tevaris.FLT, %s.pln" % (
            sample["folder"], sample["folder"], FOLDER, plan_name(sample)))


if __name__ == "__main__":
    main()
