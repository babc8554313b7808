program Test;
var i, s: Integer; d: Double; t: string; a: array[1..3] of Integer;
function Summe(x: array of Integer): Integer;
var k: Integer;
begin
  Result := 0;
  for k := 0 to High(x) do Result := Result + x[k];
end;
begin
  for i := 1 to 3 do a[i] := i * 2;
  s := Summe(a) + Summe([1, 2]);
  d := NEIGUNG / 3 * Sqrt(2);
  t := Format('%d %.2f %x', [s, d, s]) + FormatFloat('0.00', d);
  try
    d := EncodeDate(2023, 2, 29);
  except
    t := t + ExceptionToString(ExceptionType, ExceptionParam);
  end;
  ShowMessage(t);
end.
